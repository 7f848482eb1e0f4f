#pragma once

#include <string>
#include <vector>

#include "engine/engine.h"
#include "framework/text/language_setting.h"

// Adapts its object to a language, which it takes once, at its start, and applies again at every later enabling.
class ALanguageSwitch : public Component {
 protected:
  virtual eLanguageSetting ChooseLanguage() const;
  virtual void Apply() = 0;

  eLanguageSetting mLanguageSetting = eLanguageSetting::English;

 private:
  void Start() final;
  void OnEnable() final;

  bool mIsInit = false;
};

// One item for each language that has its own, and a language to fall back on.
template <class Item>
struct LanguageTray {
  void Bind(Fields& fields) {
    fields("mDefult", mDefult);
    fields("items", items);
  }
  // The last that matches.
  const Item* ItemFor(eLanguageSetting language) const {
    for (const eLanguageSetting wanted : {language, mDefult}) {
      const auto found =
          std::find_if(items.rbegin(), items.rend(), [&](const Item& item) { return item.mLanguage == wanted; });
      if (found != items.rend()) return &*found;
    }
    return nullptr;
  }

  eLanguageSetting mDefult = eLanguageSetting::English;
  std::vector<Item> items;
};

struct LanguageObjItem {
  void Bind(Fields& fields);

  eLanguageSetting mLanguage = eLanguageSetting::English;
  Ref<Object> mObj;
};
using LanguageObjTray = LanguageTray<LanguageObjItem>;

// Shows one object of each tray.
class LanguageObjSwitch : public ALanguageSwitch {
 public:
  void Bind(Fields& fields) override { fields("mItems", mItems); }

 private:
  void Apply() override;

  std::vector<LanguageObjTray> mItems;
};

struct LanguageSkinSpineItem {
  void Bind(Fields& fields);

  eLanguageSetting mLanguage = eLanguageSetting::English;
  std::string mskinname;
};

struct LanguageSkinSpineTray : LanguageTray<LanguageSkinSpineItem> {
  void Bind(Fields& fields);
  std::string GetSkinName(eLanguageSetting language) const;

  Ref<Skeleton> skAni;
};

// Gives each tray's skeleton a skin.
class LanguageSkinSpineSwitch : public ALanguageSwitch {
 public:
  void Bind(Fields& fields) override { fields("mItems", mItems); }

  std::vector<LanguageSkinSpineTray> mItems;

 private:
  void Apply() override;
};

struct LanguageSpineSwitch {
  void Bind(Fields& fields);

  Ref<Skeleton> skAni;
  std::string mEnName, mCnName;
};

// Chooses between English and Chinese art by the build's language rather than the player's.
class LanguageSwitch : public ALanguageSwitch {
 public:
  void Bind(Fields& fields) override;
  void SetSwitchAction(Action action) { mSwitchCallBack = std::move(action); }
  Ref<Object> GetMappingObjByChinese(Ref<Object> enObj) const;

 private:
  eLanguageSetting ChooseLanguage() const override;
  void Apply() override;

  Action mSwitchCallBack;
  std::vector<Ref<Object>> mEnglishObj, mChineseObj;
  std::vector<LanguageSpineSwitch> mSpineSkins;
};
