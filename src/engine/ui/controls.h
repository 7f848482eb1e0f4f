#pragma once

#include <string>

#include "engine/scene/event.h"
#include "engine/scene/handler.h"
#include "engine/ui/pointer.h"

class Text;

// The base of what the player operates. It dips under the finger.
class Control : public Component, public PressHandler {
 public:
  void Bind(Fields& fields) override;
  void OnPointerDown(const PointerEvent&) override;
  void OnPointerUp(const PointerEvent&) override { pressed_ = false; }
  void OnPointerCancel() override { pressed_ = false; }
  void Shape(DrawState& state) const override;

  // False also when a canvas group above it says so.
  bool Usable() const;

  bool interactable = true;
  float pressScale = 0.93f;

 protected:
  void OnDisable() override;

 private:
  void LateUpdate() override;

  bool pressed_ = false;
  float dip_ = 0;
};

class Button : public Control, public ClickHandler {
 public:
  void Bind(Fields& fields) override;
  void OnPointerClick(const PointerEvent&) override;

  Event<> onClick;

 private:
  Handler handler_;
};

class Toggle;

// Keeps at most one of its toggles on.
class ToggleGroup : public Component {
 public:
  void Bind(Fields& fields) override { fields("allowSwitchOff", allowSwitchOff); }

  bool allowSwitchOff = false;

 private:
  friend class Toggle;
  Ref<Toggle> on_;
};

class Toggle : public Control, public ClickHandler {
 public:
  void Bind(Fields& fields) override;
  void OnPointerClick(const PointerEvent&) override;

  bool IsOn() const { return isOn_; }
  // Notifies only on a change. In a group, the toggle that goes off reports first.
  void SetOn(bool on, bool notify = true);

  Event<bool> onValueChanged;
  Ref<ToggleGroup> group;

 private:
  void OnEnable() override;

  bool isOn_ = false;
  Ref<Object> graphic_;
  Handler handler_;
};

// Runs from left to right. It stretches `fill` and moves `handle`, each across its own parent.
class Slider : public Control, public DragHandler {
 public:
  Slider() { pressScale = 1; }
  void Bind(Fields& fields) override;
  void OnPointerDown(const PointerEvent& event) override { OnDrag(event); }
  void OnDrag(const PointerEvent& event) override;
  float DragThreshold() const override { return 0; }

  float Value() const { return value_; }
  // Clamps, and notifies only on a change.
  void SetValue(float value, bool notify = true);
  void SetRange(float min, float max);

  Event<float> onValueChanged;
  bool wholeNumbers = false;

 private:
  void OnEnable() override { Show(); }
  void Show();

  float value_ = 0, min_ = 0, max_ = 1;
  Ref<Object> fill_, handle_;
  Handler handler_;
};

// A one-line text field. A click gives it the keyboard; Enter or a press elsewhere ends the edit.
class InputField : public Control {
 public:
  InputField() { pressScale = 1; }
  void Bind(Fields& fields) override;
  void OnPointerDown(const PointerEvent&) override;

  const std::string& Value() const { return value_; }
  void SetValue(std::string value, bool notify = true);

  Event<const std::string&> onValueChanged, onEndEdit;
  int characterLimit = 0;  // 0: none

 private:
  void OnDisable() override;
  void Update() override;
  void Type();

  std::string value_;
  Ref<Text> label_;
  Ref<Object> placeholder_;
  Handler changed_, ended_;
  bool editing_ = false;
  std::int64_t pressedFrame_ = -1;
};
