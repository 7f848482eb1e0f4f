/*
 * Draws a gift bundle in up to three places and grants it. ShowGift and RefreshDoubleGift go
 * through RefreshShow, which stores the bundle in _gift and hands its gifts to the items. The
 * animation names and ReceiveGift read _gift afterwards, so the bundle last passed in is the one
 * granted. An item turns type and count into a picture, a text and one of two count backgrounds.
 */
#include "economy/gift_panel_show.h"

#include "data/common_config.h"
#include "data/resource_config.h"
#include "framework/text/language_util.h"
#include "hud/rewards/items_gets_tool.h"

REGISTER_COMPONENT(GiftPanelItem);
REGISTER_COMPONENT(GiftPanelShow);

namespace {

bool IsTime(GiftType type) {
  // A range test: a kind placed between these two in the enum counts as a time too.
  return type == GiftType::InfiniteHp ||
         (type >= GiftType::Ability_comboRadinbow && type <= GiftType::Ability_intactline);
}

void Restart(Ref<Object> particles) {
  particles->SetActive(false);
  particles->SetActive(true);
}

}  // namespace

const Sprite* GiftIcon(GiftType type) {
  const ResourcecIconPage& page = ResourceConfig::Instance().mIconRes256;
  const bool chinese = CommonConfig::Instance().mLanguageSet == eLanguageSetting::Chinese;
  // The position is the enum's numeric value, so the order must follow GiftType; the last two
  // values share a picture.
  const std::array byType{page.mHp,
                          page.mGold,
                          page.mTool_tansform,
                          page.mTool_rainbow,
                          page.mToolJuhe,
                          page.mTool_superwave,
                          page.mInfiniteHp,
                          page.mDiamond,
                          page.mPiggyDiamond,
                          chinese ? page.mAbility_comboRadinbow_cn : page.mAbility_comboRadinbow,
                          page.mAbility_firstSkill,
                          page.mAbility_intactline,
                          page.mAbility_intactline};
  const auto index = static_cast<std::size_t>(type);
  return index < byType.size() ? byType[index] : nullptr;
}

std::string GiftCountText(GiftType type, int count) {
  return std::to_string(count) + (IsTime(type) ? Tr("common_timeminute") : "");
}

void GiftPanelItem::Bind(Fields& fields) {
  fields("bgPs", bgPs);
  fields("mCoreIcon", mCoreIcon);
  fields("goldCountBg", goldCountBg);
  fields("normalCountBg", normalCountBg);
  fields("countTxt", countTxt);
}

void GiftPanelItem::Show(GiftType type, int count) {
  Present(GiftIcon(type), GiftCountText(type, count),
          IsTime(type) || type == GiftType::Gold || type == GiftType::Diamond);
}

void GiftPanelItem::ShowCustomGift(const Sprite* sprite, const std::string& countStr) {
  // Counts UTF-8 characters, not bytes, by skipping continuation bytes of the form 10xxxxxx: "x5"
  // has two and stays narrow, "x10" has three and is wide.
  const auto startsCharacter = [](char byte) { return (byte & 0xc0) != 0x80; };
  Present(sprite, countStr, std::ranges::count_if(countStr, startsCharacter) > 2);
}

void GiftPanelItem::Present(const Sprite* sprite, const std::string& count, bool wide) {
  Restart(bgPs);
  object->SetActive(true);
  if (sprite) mCoreIcon->sprite = sprite;
  countTxt->Convert(count);
  goldCountBg->SetActive(!count.empty() && wide);
  normalCountBg->SetActive(!count.empty() && !wide);
}

void GiftPanelItem::OnPanelHide() { bgPs->SetActive(false); }

void GiftPanelShow::Bind(Fields& fields) {
  fields("bgPs", bgPs);
  fields("bgAni", bgAni);
  fields("items", items);
}

void GiftPanelShow::ShowGift(GiftData data) {
  Restart(bgPs);
  // Comes before the names below, which depend on the new bundle's count.
  RefreshShow(std::move(data));
  bgAni->Play(AnimationName("RC_"));
  bgAni->Queue(AnimationName("XH_"), true);
}

void GiftPanelShow::RefreshShow(GiftData data) {
  _gift = std::move(data);
  for (const Ref<GiftPanelItem> item : items) item->Hide();
  const int count = _gift.Count();
  if (count > std::ssize(items)) return;
  // One gift stands in the middle, two at the sides.
  std::size_t slot = count == 1 ? 1 : 0;
  // Returns the current place and moves on: one gift takes place 1, two take 0 and 2, three take
  // 0, 1 and 2.
  const auto nextItem = [&] { return items[std::exchange(slot, slot + (count == 2 ? 2 : 1))]; };
  for (const GiftDomain& gift : _gift.list) nextItem()->Show(gift.type, gift.count);
  for (const CustomGiftDomain& gift : _gift.customGifts) nextItem()->ShowCustomGift(gift.icon, gift.countStr);
}

void GiftPanelShow::RefreshDoubleGift(GiftData data) {
  for (GiftDomain& gift : data.list) {
    if (!gift.mKeepCount) gift.count *= 2;
  }
  // The doubled bundle becomes _gift, so ReceiveGift grants it: 50 gold shown as 100 is paid as
  // 100.
  RefreshShow(std::move(data));
}

void GiftPanelShow::OnPanelHide() {
  bgPs->SetActive(false);
  for (const Ref<GiftPanelItem> item : items) item->OnPanelHide();
  bgAni->Play(AnimationName("TC_"));
}

// Grants a copy: a custom gift's callback may show the next bundle.
void GiftPanelShow::ReceiveGift() { ItemsGetsTool::GetItemsFormGift(GiftData(_gift)); }

std::string GiftPanelShow::AnimationName(std::string_view phase) const {
  // An empty bundle uses the name for one gift, and a bundle of more than three the name for
  // three.
  return fmt::format("{}{}", phase, std::clamp<int>(_gift.Count(), 1, items.size()));
}
