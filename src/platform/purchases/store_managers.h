#pragma once

#include "platform/purchases/iap_manager.h"

// Stands by for a store of the device's own; none is attached.
template <class T>
class StandbyStore : public Component {
 public:
  static Ref<T> instance() {
    if (!_instance) {
      _instance = Object::Create(T::kName)->template Add<T>();
      _instance->object->KeepAcrossScenes();
    }
    return _instance;
  }
  static Event<>& showBuyEvent() { return RunState<Events>().showBuy; }

  void Init() {}
  void BuyProduct(const ProductEntry&, PurchaseCallback) {}
  bool IsInitialized() const { return false; }

 private:
  struct Events {
    Event<> showBuy;
  };

  static inline Ref<T> _instance;
};

// For channel Tarvo.
struct KvQelIAPManager : StandbyStore<KvQelIAPManager> {
  static constexpr auto kName = "KvQelIAPManager";
};

// For the inland iOS build.
struct KvQelIAPIOSManager : StandbyStore<KvQelIAPIOSManager> {
  static constexpr auto kName = "KvQelIAPIOSManager";
};

class StoreIapManager : public Component {};
