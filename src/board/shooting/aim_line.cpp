/*
 * Draws the path of a shot and marks the slots it would reach. UILvAimLine chooses the sprites by
 * colour, turns the arrow and passes the points to UILvMyLineRender, which measures them and lays
 * out one pooled piece for each stretch. LateUpdate then moves the pattern along the pieces; it
 * indexes _nowShowList by _lengthList, so SetPoints must leave both equally long. The slot markers
 * work apart from the line and are kept by slot key.
 */
#include "board/shooting/aim_line.h"

#include "board/grid_content.h"
#include "data/game_run_time_data.h"
#include "data/lv_design.h"
#include "framework/utility/extensions.h"

REGISTER_COMPONENT(MyLineRenderShow);
REGISTER_COMPONENT(UILvMyLineRender);
REGISTER_COMPONENT(UILvAimLine);

namespace {
constexpr float kLongestStub = 120;
}

void MyLineRenderShow::Bind(Fields& fields) {
  fields("defaultWidth", defaultWidth);
  fields("middleEffect", middleEffect);
  fields("endEffect", endEffect);
  fields("line", line);
}

void MyLineRenderShow::Show(Vec2 start, Vec2 end, bool endSegment, bool isNormalMode) {
  mNormalMode = isNormalMode;
  line->points = {start, end};
  SetTexturAlpha(isNormalMode ? 1 : 0);
  (endSegment ? endEffect : middleEffect)->SetWorldPosition(end);
  // Both markers are switched each time, since a piece may have ended the path in its last use and
  // stand at a bounce now.
  endEffect->SetActive(isNormalMode && endSegment);
  middleEffect->SetActive(isNormalMode && !endSegment);
  object->SetActive(true);
}

void MyLineRenderShow::SetWidth(float start, float end) {
  line->width = start;
  line->endWidth = end;
  // The markers sit at the far end, so they follow the end width: 30 against a default of 60 gives
  // scale 0.5.
  middleEffect->scale = endEffect->scale = Vec2(end / defaultWidth);
}

void UILvMyLineRender::Bind(Fields& fields) {
  fields("widthCure", widthCure);
  fields("pre", pre);
  fields("uvSpeed", uvSpeed);
  fields("uvLoopLength", uvLoopLength);
  fields("debug", debug);
}

// Pieces already on screen change at once, without waiting for new points.
void UILvMyLineRender::SetTexture(const Sprite* img, const Sprite* omit) {
  _img = img;
  _omitImg = omit;
  for (const auto piece : _nowShowList) piece->SetLineTexture(piece->normalMode() ? _img : _omitImg);
}

Ref<MyLineRenderShow> UILvMyLineRender::GetFromPool() {
  if (_pool.empty()) return Instantiate(pre, object);
  const Ref<MyLineRenderShow> piece = _pool.front();
  _pool.pop_front();
  return piece;
}

void UILvMyLineRender::Release(Ref<MyLineRenderShow> piece) {
  piece->Hide();
  _pool.push_back(piece);
}

void UILvMyLineRender::Measure(bool intact) {
  _lengthList.clear();
  _totalLength = 0;
  // Without the whole-line ability this stops after two stretches, however many points follow.
  // Fewer than two points give no lengths, and SetPoints then releases every piece.
  for (std::size_t i = 1; i < _points.size() && (intact || i <= 2); ++i) {
    _totalLength += _lengthList.emplace_back(Distance(_points[i - 1], _points[i]));
  }
  // Points that all coincide leave nothing to draw, and their zero total would be a divisor in
  // SetPoints.
  if (_totalLength <= 0) _lengthList.clear();
}

void UILvMyLineRender::SetPoints(std::vector<Vec2> points) {
  _points = std::move(points);
  const bool intact = GameRunTimeData::Instance()->mIsIntactLine;
  Measure(intact);
  while (_nowShowList.size() < _lengthList.size()) _nowShowList.push_back(GetFromPool());
  ListExtention::Clamp(_nowShowList, std::ssize(_lengthList), [this](auto piece) { Release(piece); });

  // The path length that lies before the current piece. With stretches of 100 and 300, the width
  // curve is read from 0 to 0.25 for the first and from 0.25 to 1 for the second, so the taper
  // runs on across the bounce.
  float before = 0;
  for (std::size_t i = 0; i < _lengthList.size(); before += _lengthList[i++]) {
    const bool full = intact || i == 0;
    const Vec2 start = _points[i];
    const Vec2 end =
        full ? _points[i + 1] : start + Normalized(_points[i + 1] - start) * std::min(_lengthList[i], kLongestStub);
    _nowShowList[i]->Show(start, end, i + 1 == _lengthList.size(), full);
    _nowShowList[i]->SetLineTexture(full ? _img : _omitImg);
    _nowShowList[i]->SetWidth(widthCure.Evaluate(before / _totalLength),
                              widthCure.Evaluate((before + _lengthList[i]) / _totalLength));
    // A stub drops the taper and takes its sprite's height as an even width.
    if (!full && _omitImg) _nowShowList[i]->SetWidth(_omitImg->Size().y, _omitImg->Size().y);
  }
}

void UILvMyLineRender::LateUpdate() {
  // Only the fraction of a repeat is kept, so the offset stays small and exact however long the
  // game runs.
  const auto scrolled = static_cast<float>(std::fmod(Time::Now() * uvSpeed, 1));
  float before = 0;
  for (std::size_t i = 0; i < _lengthList.size(); before += _lengthList[i++]) {
    const bool full = _nowShowList[i]->normalMode() || !_omitImg;
    _nowShowList[i]->SetTexturTiling(full ? uvLoopLength : _omitImg->Size().x);
    // A full piece starts its pattern where the one before left off: 450 units along, with a
    // repeat of 300, is 1.5 repeats. A stub begins afresh, with its own sprite's width as the
    // repeat.
    _nowShowList[i]->SetTexturOffSet(scrolled + (full ? before / uvLoopLength : 0));
  }
  if (!std::exchange(debug, false)) return;
  for (std::size_t i = 1; i < _points.size(); ++i) {
    const Vec2 a = _points[i - 1], b = _points[i];
    Log::Debug("点({}, {})到点({}, {})长度:{}", a.x, a.y, b.x, b.y, Distance(a, b));
  }
}

void UILvAimLine::Bind(Fields& fields) {
  fields("lineRender", lineRender);
  fields("arrow", arrow);
  constexpr std::array kImages{"redImg", "yellowImg", "greenImg", "blueImg"};
  constexpr std::array kStubs{"omitredImg", "omityellowImg", "omitgreenImg", "omitblueImg"};
  for (std::size_t color = 0; color < kImages.size(); ++color) {
    fields(kImages[color], images_[color]);
    fields(kStubs[color], stubImages_[color]);
  }
}

void UILvAimLine::SetLineColor(CellColorType color) {
  if (const auto index = static_cast<std::size_t>(color); index < images_.size())
    lineRender->SetTexture(images_[index], stubImages_[index]);
}

void UILvAimLine::Show(std::vector<Vec2> points) {
  lineRender->object->SetActive(true);
  // The arrow follows the first stretch, measured from straight up; a single point leaves it as it
  // was. This has to come before the points are moved away.
  if (points.size() > 1) arrow->rotation = SignedAngle({0, 1}, points[1] - points[0]);
  lineRender->SetPoints(std::move(points));
}

void UILvNodeTipShowUtil::Show(const std::vector<GridPos>& slots) {
  auto stale = std::exchange(_tips, {});
  for (const GridPos slot : slots) {
    const int key = LvDesign::KeyOf(slot.x, slot.y);
    // Carries a marker over from the old set without touching it. For a slot that had none, or
    // that is listed twice, the extracted node is empty and inserting it does nothing.
    _tips.insert(stale.extract(key));
    if (_tips.contains(key) || !LvDesign::IsRightArrange(slot.x, slot.y)) continue;
    const Ref<Object> marker = (_tips[key] = UILvNodeTipEffectPool::instance()->GetFromPool())->object;
    marker->SetParent(Battle().frontRoot, false);
    marker->ResetPose();
    marker->SetWorldPosition(Grid().GetUIWordPos(slot));
    marker->SetActive(true);
  }
  // What was not carried over belongs to slots that the shot no longer reaches.
  for (const auto& [key, marker] : stale) marker->Release();
}
