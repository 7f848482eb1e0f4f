/*
 * Turns pointer and keyboard input into presses, switches, slider values and edited text. Input
 * counts only while Usable holds, but SetOn and SetValue work regardless of it. A change is stored
 * first, then reported to the handler from the bound fields, and last to the event that code
 * subscribes to.
 */
#include "engine/ui/controls.h"

#include "engine/render/draw_state.h"
#include "engine/timing/time.h"
#include "engine/ui/text.h"

REGISTER_COMPONENT(Button);
REGISTER_COMPONENT(Toggle);
REGISTER_COMPONENT(ToggleGroup);
REGISTER_COMPONENT(Slider);
REGISTER_COMPONENT(InputField);

namespace {

constexpr float kDipTime = 0.07f;
constexpr double kCaretPeriod = 1;

// Removes one whole UTF-8 character: for the bytes c3 a9, the loop drops the continuation byte a9
// and the last line the lead byte c3.
void DropLastCharacter(std::string& text) {
  while (!text.empty() && (text.back() & 0xc0) == 0x80) text.pop_back();
  if (!text.empty()) text.pop_back();
}

}  // namespace

void Control::Bind(Fields& fields) {
  fields("interactable", interactable);
  fields("pressScale", pressScale);
}

bool Control::Usable() const {
  for (Ref<Object> above = object; above; above = above->Parent()) {
    if (const auto group = above->Get<CanvasGroup>(); group && !group->interactable) return false;
  }
  return interactable;
}

void Control::OnPointerDown(const PointerEvent&) { pressed_ = Usable(); }

void Control::OnDisable() {
  pressed_ = false;
  dip_ = 0;
}

// The dip runs between 0 and 1 in game time: a frame of 0.035 s moves it by 0.5, and at time scale
// 0 it stands still.
void Control::LateUpdate() { dip_ = Clamp01(dip_ + (pressed_ ? 1 : -1) * Time::Delta() / kDipTime); }

// Only the picture dips: the object's scale is the game's to animate, and the rectangle under the finger stays put.
void Control::Shape(DrawState& state) const {
  if (dip_ == 0 || state.forPointer) return;
  const float scale = Lerp(1.f, pressScale, dip_);
  // The offset keeps the centre in place: with the centre at 100 and a scale of 0.93, 7 + 93 is
  // 100 again.
  state.matrix = state.matrix * Affine::Pose(state.rect.Center() * (1 - scale), 0, Vec2(scale));
}

void Button::Bind(Fields& fields) {
  Control::Bind(fields);
  fields("onClick", handler_);
}

void Button::OnPointerClick(const PointerEvent&) {
  if (!Usable()) return;
  handler_.Invoke(*object);
  onClick();
}

void Toggle::Bind(Fields& fields) {
  Control::Bind(fields);
  fields("isOn", isOn_);
  fields("graphic", graphic_);
  fields("group", group);
  fields("onValueChanged", handler_);
}

void Toggle::OnEnable() {
  if (graphic_) graphic_->SetActive(isOn_);
  // The first toggle enabled in the on state claims the group, without notifying anyone.
  if (isOn_ && group && !group->on_) group->on_ = this;
}

void Toggle::OnPointerClick(const PointerEvent&) {
  if (Usable() && (!isOn_ || !group || group->allowSwitchOff)) SetOn(!isOn_);
}

void Toggle::SetOn(bool on, bool notify) {
  if (std::exchange(isOn_, on) == on) return;
  if (on && group) {
    // on_ may name a toggle that has since gone off by itself; its SetOn then returns at once. The
    // group is updated first, so listeners of the other toggle already find this one in charge.
    if (const Ref<Toggle> other = std::exchange(group->on_, this); other && other != this) other->SetOn(false, notify);
  }
  if (graphic_) graphic_->SetActive(on);
  if (!notify) return;
  handler_.Invoke(*object, {static_cast<float>(on)});
  onValueChanged(on);
}

void Slider::Bind(Fields& fields) {
  Control::Bind(fields);
  fields("minValue", min_);
  fields("maxValue", max_);
  fields("value", value_);
  fields("wholeNumbers", wholeNumbers);
  fields("fill", fill_);
  fields("handle", handle_);
  fields("onValueChanged", handler_);
}

void Slider::OnDrag(const PointerEvent& event) {
  const Ref<Object> track = handle_ ? handle_->Parent() : object;
  const Rect rect = track->LocalRect();
  // On a track 200 wide with a range of 0 to 10, a press 50 from the left gives 2.5. A track
  // without width is skipped, as it would divide by zero.
  if (Usable() && rect.Size().x > 0)
    SetValue(Lerp(min_, max_, (track->ToLocal(event.position).x - rect.min.x) / rect.Size().x));
}

void Slider::SetValue(float value, bool notify) {
  value = std::max(min_, std::min(max_, wholeNumbers ? std::round(value) : value));
  const bool changed = std::exchange(value_, value) != value;
  // Needed even for an unchanged value, since SetRange may have moved its fraction: 5 stands at
  // 0.5 of 0 to 10, but at 0.25 of 0 to 20.
  Show();
  if (!changed || !notify) return;
  handler_.Invoke(*object, {value});
  onValueChanged(value);
}

void Slider::SetRange(float min, float max) {
  min_ = min;
  max_ = max;
  SetValue(value_);
}

void Slider::Show() {
  const float fraction = max_ > min_ ? (value_ - min_) / (max_ - min_) : 0;
  if (handle_) handle_->anchorMin.x = handle_->anchorMax.x = fraction;
  if (!fill_) return;
  fill_->anchorMin.x = 0;
  fill_->anchorMax.x = fraction;
}

void InputField::Bind(Fields& fields) {
  Control::Bind(fields);
  fields("text", value_);
  fields("label", label_);
  fields("placeholder", placeholder_);
  fields("characterLimit", characterLimit);
  fields("onValueChanged", changed_);
  fields("onEndEdit", ended_);
}

void InputField::OnPointerDown(const PointerEvent&) {
  editing_ = Usable();
  pressedFrame_ = Time::Frame();
}

void InputField::OnDisable() {
  Control::OnDisable();
  editing_ = false;
}

void InputField::SetValue(std::string value, bool notify) {
  while (characterLimit > 0 && std::ssize(DecodeUtf8(value)) > characterLimit) DropLastCharacter(value);
  // The field stores a copy, so a listener that calls SetValue does not change the text being
  // reported.
  if (std::exchange(value_, value) == value || !notify) return;
  changed_.Invoke(*object, {.text = value});
  onValueChanged(value);
}

void InputField::Update() {
  if (editing_) Type();
  // Real time keeps the caret blinking while game time stands still; it shows for the first half
  // of each second.
  const bool caret = editing_ && std::fmod(Time::Real(), kCaretPeriod) < kCaretPeriod / 2;
  if (label_) label_->text = caret ? value_ + "|" : value_;
  if (placeholder_) placeholder_->SetActive(value_.empty() && !editing_);
}

void InputField::Type() {
  std::string value = value_ + Input::TypedText();
  if (Input::KeyPressed(Key::Backspace)) DropLastCharacter(value);
  SetValue(std::move(value));
  // The press that began the edit must not end it, so a press in the frame noted by OnPointerDown
  // is passed over.
  if (!Input::KeyPressed(Key::Enter) && !(Input::PointerPressed() && pressedFrame_ != Time::Frame())) return;
  editing_ = false;
  ended_.Invoke(*object, {.text = value_});
  // A copy, because a listener may set a new value while the old one is still being reported.
  onEndEdit(std::string(value_));
}
