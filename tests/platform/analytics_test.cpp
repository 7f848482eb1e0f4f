/*
 * Checks the exact text that game events send to each channel's statistics. The first test runs
 * one table of reports against three channels and compares the recorded host calls. The second
 * swaps in recording doubles for the services used by inland iOS, where no call may reach the host
 * link. The third reads the Tarvo names from the log, because that is where they can be seen.
 */
#include "data/archive.h"
#include "economy/shop/shop_canvas.h"
#include "platform/analytics/ios_statistics.h"
#include "platform/analytics/kv_fb_log_manager.h"
#include "platform/analytics/kv_tarvo_log_manager.h"
#include "platform/platform_test.h"

using namespace KvFBLogManager;
using testing::ElementsAre;

namespace {

using AnalyticsTest = PlatformTest;

TEST_F(AnalyticsTest, EachChannelSendsExactlyItsCalls) {
  // The sign joins the kind of level to its number: S12 for special level 12, N3 for ordinary
  // level 3.
  const std::string enter =
      R"(Qel_Analycustom_LevelStart("CE_OnLevelStart", "{"lvsign":"S12","level":12,"isSp":true,"day":1,"win":0,"fail":0}"))";
  const std::string gems =
      R"(Qel_Analy_propsGet("Shop", "Purchase", "{"mlist":[{"propsId":"Diamond","propsNum":60,"beforeNum":0,"afterNum":60}]}"))";
  // Each report is a plain function pointer, so its lambda cannot capture anything. Where a row
  // names an amount, the before and after counts must agree with it: 3 tools less 1 leaves 2. They
  // stop at zero: a cost of 80 against 50 gives 0, not -30.
  const struct {
    void (*report)();
    std::string mirta;
    std::optional<std::string> huawei;  // where it differs
  } cases[] = {
      {[] { OnStartLv(12, true); }, R"(Qel_Analy_onLevelStart("12", "Map") )" + enter, enter},
      {[] { RetryLv(12, true); }, R"(Qel_Analy_onLevelStart("12", "RetryUI") )" + enter},
      {[] { WinLv(3, false, 2); }, R"(Qel_Analy_onLevelFinish("3"))"},
      {[] { FailLv(3, false); }, R"(Qel_Analy_onLevelFailed("3"))"},
      {[] { OnLevelQuit(3, false); }, R"(Qel_Analy_onLevelGiveUp("3"))"},
      {[] {
         // The two arrays come out interleaved as r0, rt0, r1, rt1 and so on, and whole floats
         // print without a decimal part. Fields not set here are still sent, with their defaults.
         Ex_OnLevelEnd({.level = 3, .tool = {1, 2, 3, 4, 5}, .r = {0.5f, 1, 1, 1, 1}, .rt = {2, 2, 2, 2, 2.5f}});
       },
       R"(Qel_Analycustom_LevelEnd("CE_OnLevelEnd", "{"lvsign":"N3","level":3,"win":false,"isSp":false,"day":0,)"
       R"("version":"","leftStep":0,"useStep":0,"alltime":0,"thinktime":0,"avthinktime":0,"avreaction":0,"avRow":0,)"
       R"("variance":0,"skill":0,"tool1":1,"tool2":2,"tool3":3,"tool4":4,"tool5":5,"relive":0,"r0":0.5,"rt0":2,)"
       R"("r1":1,"rt1":2,"r2":1,"rt2":2,"r3":1,"rt3":2,"r4":1,"rt4":2.5}"))"},
      {[] { GetTaskReward("getStar"); }, R"(Qel_Analy_customEvent("taskFinish_getStar"))", ""},
      {[] { DailyReward(2, true); }, R"(Qel_Analycustom_OneParmarmStr("DailyReward", "day2", "1"))"},
      {[] { ShopBuyDiamon(60, {.mPEID = 1001}); },
       gems + R"( Qel_Analycustom_OneParmarmStr("CE_Product_Purchase", "Product", "DiamondID1001"))", gems},
      {[] { BuyHp_Mirty(80); },
       R"(Qel_Analy_propsConsume("Map", "BuyHp", "{"mlist":[{"propsId":"Gold","propsNum":80,"beforeNum":50,"afterNum":0}]}") )"
       R"(Qel_Analycustom_OneParmarmInt("CE_HPFill_Diamond", "Cost", 80))"},
      {[] { ToolDao::AddTool("allColor", 3), ToolUseMirta(1, false, eItemType::Tool2); },
       R"(Qel_Analy_propsConsume("Battle", "CostTool", "{"mlist":[{"propsId":"Tool2","propsNum":1,"beforeNum":3,"afterNum":2}]}"))"},
      {[] { ExToolsBuy(3, "ads"); },
       R"(Qel_Analycustom_twoParmarmStr("CE_Tools_buy", "type", "Mulit_bubble", "currency", "ads"))", ""},
      {[] {
         StoreGoodsChange({"Hp", 2, 1, 0.8f, 40});
       },
       R"(Qel_Analycustom_GoodsBuy("CE_StoreGoodsBuy", "{"type":"Hp","count":2,"Currency":1,"Discount":0.8,"Price":40}"))"},
      {[] { AdsGetMagiceBallShow(CellColorType::Orange); },
       R"(Qel_Analycustom_OneParmarmStr("CE_Video_Show", "Buff", "4"))"},
      {[] { AdsAddHpDone(); }, R"(Qel_Analycustom_OneParmarmStr("CE_Video_Done", "LifeDone", "0"))"},
      {[] { AdsFailLvShow(1); }, R"(Qel_Analycustom_OneParmarmStr("CE_Inters_Show", "FailLevel1", "0"))"},
  };
  for (const std::string channel : {"Mirta", "Huawei", "Tarvo"}) {
    // The tool row adds 3 tools again on every channel and still expects beforeNum to be 3, so
    // counts must not carry over from one channel to the next.
    Use(channel);
    for (const auto& c : cases) {
      c.report();
      // Tarvo must send nothing. For Huawei, a missing value means the same calls as Mirta, while
      // an empty string is a value and means no calls.
      EXPECT_EQ(TakeCalls(), channel == "Mirta" ? c.mirta : channel == "Huawei" ? c.huawei.value_or(c.mirta) : "");
    }
  }
}

TEST_F(AnalyticsTest, InlandIOSFansOutToItsOwnServices) {
  // Keeps one string per event: the text itself, or the key of the map's last pair. The list thus
  // shows the order of events but not their values, and a map must hold at least one pair.
  struct Umeng : UmengGame {
    void MainEvent_OneParmStr(const std::string&, const std::string& text) override { seen.push_back(text); }
    void MainEvent_Dictionary(const std::string&, const HostMap& map) override { seen.push_back(map.back().first); }
    void MainEvent_DictionaryVariable(const std::string& event, const HostMap& map, int) override {
      MainEvent_Dictionary(event, map);
    }
    std::vector<std::string> seen;
  };
  struct Adjust : Adjust_Statistics {
    void Event(const std::string&) override { ++events; }
    int events = 0;
  };
  Use("Mirta", true, RuntimePlatform::IPhone);
  auto* umeng = new Umeng;
  auto* adjust = new Adjust;
  // reset hands the doubles over to the statistics object, which deletes them. The raw pointers
  // only look inside and must not be deleted here.
  IOS_Statistics::Instance()->mUmengGame.reset(umeng);
  IOS_Statistics::Instance()->mAdjust.reset(adjust);

  RetryLv(4, false);
  Ex_OnLevelEnd({.level = 4, .win = true, .tool = {0, 3, 0, 0, 1}});
  EXPECT_THAT(umeng->seen, ElementsAre("lvsign", "day", "win", "fail", "level_4_retry_1", "gwin", "leftStep", "relive",
                                       "tool2", "level_4_success_0"));
  // Both events are sent for 1 to 12, which makes 24 calls but only 8 + 4 = 12 counted events, so
  // some numbers have to stay silent.
  for (int n = 1; n <= 12; ++n) IOS_Statistics::IOS_Event_Level_FarPass(n), IOS_Statistics::IOS_Event_Signin(n);
  EXPECT_EQ(adjust->events, 8 + 4);
  EXPECT_EQ(TakeCalls(), "");
}

TEST_F(AnalyticsTest, TheTarvoFunnelFormsItsNamesOnTarvoOnly) {
  const auto namesOn = [&](const std::string& channel) {
    // The channel is set before the sink, so lines logged by the switch are not taken for names.
    Use(channel);
    std::vector<std::string> names;
    // Cuts a prefix of 8 characters from each line; a line shorter than that would make substr
    // throw.
    const Log::Sink sink = Log::SetSink([&](Log::Level, const std::string& line) { names.push_back(line.substr(8)); });
    // The counts become part of the names: 2 gives rainbow2 and 60 gives gem60.
    KvTarvoLogManager::EStoreGoodsBuy(eShopEnterType::FailStepBuy, {.type = eStoreItemType::Item_Rainbow, .count = 2});
    KvTarvoLogManager::EStoreDiamondBuy(eShopEnterType::MainUIGold, {.mGoods = {{.mCount = 60}}});
    KvTarvoLogManager::EStorePackageClick(1026);
    Log::SetSink(sink);
    return names;
  };
  EXPECT_THAT(namesOn("Tarvo"),
              ElementsAre("level{-100}enter_rainbow2_buy", "shoptool_rainbow_way_buy", "coinenter_gem60_buy"));
  EXPECT_THAT(namesOn("Mirta"), ElementsAre());
}

}  // namespace
