#pragma once

#include "data/products.h"

// The ways of paying that every seller shares.

// Shows a rewarded video, and calls back only if it earns its reward.
void ShowVideo(const std::string& placement, Action onReward);

// The table's entry; an empty one, after a logged error, when it has none.
ProductEntry FindProduct(int id);

// Asks for the payment and marks the player as paying once it is made. `onPaid` grants the goods; an order that
// outlives its seller is recovered by the purchase service instead.
void BuyProduct(Owner seller, const ProductEntry& product, std::function<void()> onPaid);

// Writes the price that the channel's store reports. On channel Mirta the layout's own text stands.
void ShowStorePrice(Ref<Text> label, const ProductEntry& product);
