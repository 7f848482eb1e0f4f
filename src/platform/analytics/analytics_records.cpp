/*
 * Each Bind here hands its record's members to the Fields it is given, one key at a time, so the
 * order of the calls is the order of the keys. Arrays are flattened by BindNumbered, except for
 * the reaction bands, which LevelEndJson numbers in a loop of its own.
 */
#include "platform/analytics/analytics_records.h"

namespace {

// An array is sent as one key per entry, numbered from 1.
void BindNumbered(Fields& fields, std::string_view key, auto& values) {
  // The number is raised before it is used, so the four entries of mTool give mTool1 to mTool4.
  for (int number = 0; auto& value : values) fields(fmt::format("{}{}", key, ++number), value);
}

}  // namespace

void PropsInfo::Bind(Fields& fields) {
  fields("propsId", propsId);
  fields("propsNum", propsNum);
  fields("beforeNum", beforeNum);
  fields("afterNum", afterNum);
}

void LevelEnterJson::Bind(Fields& fields) {
  fields("lvsign", lvsign);
  fields("level", level);
  fields("isSp", isSp);
  fields("day", day);
  fields("win", win);
  fields("fail", fail);
}

void LevelEndJson::Bind(Fields& fields) {
  fields("lvsign", lvsign);
  fields("level", level);
  fields("win", win);
  fields("isSp", isSp);
  fields("day", day);
  fields("version", version);
  fields("leftStep", leftStep);
  fields("useStep", useStep);
  fields("alltime", alltime);
  fields("thinktime", thinktime);
  fields("avthinktime", avthinktime);
  fields("avreaction", avreaction);
  fields("avRow", avRow);
  fields("variance", variance);
  fields("skill", skill);
  BindNumbered(fields, "tool", tool);
  fields("relive", relive);
  // One loop binds both arrays so that each count is followed by its time. Two BindNumbered calls
  // would put all of r first and would count from 1.
  for (int band = 0; band < kReactionBands; ++band) {
    fields(fmt::format("r{}", band), r[band]);
    fields(fmt::format("rt{}", band), rt[band]);
  }
}

void PlayBackDataJson::Bind(Fields& fields) {
  fields("lvsign", lvsign);
  fields("level", level);
  fields("isSp", isSp);
  fields("win", win);
  fields("fail", fail);
  fields("version", version);
  fields("isWin", isWin);
  // All ten groups are bound, however short the play was; one that was not filled is an empty
  // string.
  BindNumbered(fields, "data", data);
}

void PlayerFarLevelDataJson::Bind(Fields& fields) {
  fields("lvsign", lvsign);
  fields("level", level);
  fields("isSp", isSp);
  fields("gold", gold);
  fields("diamond", diamond);
  fields("day", day);
  BindNumbered(fields, "mTool", mTool);
  fields("mUpGold", mUpGold);
  fields("mUpDiamond", mUpDiamond);
  BindNumbered(fields, "mUpTool", mUpTool);
  fields("mRateGold", mRateGold);
  fields("mRateDiamond", mRateDiamond);
  BindNumbered(fields, "mRateTool", mRateTool);
  fields("mRMBCost", mRMBCost);
  fields("mRMBUp", mRMBUp);
}

void StoreGoods::Bind(Fields& fields) {
  fields("type", type);
  fields("count", count);
  fields("Currency", Currency);
  fields("Discount", Discount);
  fields("Price", Price);
}
