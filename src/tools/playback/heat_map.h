#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/core/pool.h"
#include "tools/playback/analysis.h"

// The share of all shots that landed in one slot.
class PlayBackGridNode : public AComponentPoolObj<PlayBackGridNode> {
 public:
  void Bind(Fields& fields) override;
  // `rate` is its hits against those of the busiest slot.
  void Init(float value, float rate);

 private:
  Ref<Image> image;
  Ref<Text> infoTxt;
};

// One row's piece of a side bar.
class PlayBackSideNode : public Component {
 public:
  void Bind(Fields& fields) override;
  void Init(float value, bool showText, std::string text);
  void Release() { Destroy(object); }

 private:
  Ref<Image> image;
  Ref<Text> infoTxt;
  std::vector<Color> imageColors, textColors;  // from a value of 0 to one of 1
};

// Draws an analysis over the editor's grid: the hits on the slots, think time on the left and reaction on the right.
class PlaybackGridNodeManager : public Component {
 public:
  void Bind(Fields& fields) override;
  void StartShow(const PlayBackAnaData& analysis, bool oneStepMode);
  void Clear();

 private:
  struct SideBar {
    const char* name;
    float x;
    PBAverage whole;
    PBAverage PBRowData::*ofRow;
    bool inverted;
  };

  void DrawHits(const PBWholeData& figures);
  void DrawSideBar(const SideBar& bar, const PBWholeData& figures, int rows);

  Ref<PlayBackGridNode> nodePre;
  Ref<PlayBackSideNode> sideNodePre;
  Ref<Object> root, sideRoot, mLeftAchor, mRightAchor;
  std::vector<Ref<PlayBackGridNode>> nodes_;
  std::vector<Ref<PlayBackSideNode>> sideNodes_;
  std::optional<ComponentPool<PlayBackGridNode>> pool_;
};
