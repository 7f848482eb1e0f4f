#pragma once

#include "data/lv_design.h"

// A toggle and a number that stand for the level's entry of one colour.
class AColourWidget : public Component {
 public:
  void Bind(Fields& fields) override;
  void Init(LvDesign* level);
  bool isSelected() const { return toggle->IsOn(); }

  CellColorType colorType = CellColorType::Red;
  Callback<Ref<AColourWidget>> onChangedEvent;

 protected:
  // Takes the number from the level, and says whether the toggle is to be on.
  virtual bool ReadEntry(LvDesign& level) = 0;
  virtual void WriteEntry(LvDesign& level) const = 0;
  virtual void Parse(const std::string& text) = 0;
  virtual std::string NumberText() const = 0;

  Ref<InputField> field_;

 private:
  void OnFieldChange(const std::string& text);
  // Waits for the end of the edit, or no number could be typed by way of an empty field.
  void ShowNumber() { field_->SetValue(NumberText(), false); }
  void UpdateEntry();

  Ref<Toggle> toggle;
  LvDesign* level_ = nullptr;
};

// Whether random bubbles take this colour, and with what weight.
class CEColorPrimitBtt : public AColourWidget {
 public:
  void Bind(Fields& fields) override;

 private:
  bool ReadEntry(LvDesign& level) override;
  void WriteEntry(LvDesign& level) const override;
  void Parse(const std::string& text) override;
  std::string NumberText() const override { return fmt::format("{}", weight); }

  float weight = 1;
};

// The charge that this colour's gauge needs, and whether it starts full.
class CEMagicBallBtt : public AColourWidget {
 public:
  void Bind(Fields& fields) override;

 private:
  bool ReadEntry(LvDesign& level) override;
  void WriteEntry(LvDesign& level) const override;
  void Parse(const std::string& text) override;
  std::string NumberText() const override { return std::to_string(count); }

  int count = 0;
};
