#pragma once

#include <string>

#include "engine/engine.h"

// The addresses of the legal pages. An empty one opens nothing.
struct PolicyPages {
  static PolicyPages Get() {
    const auto* pages = Assets::Load<PolicyPages>("Config/PolicyPages");
    return pages ? *pages : PolicyPages();
  }

  void Bind(Fields& fields) {
    fields("privacy", privacy);
    fields("publisherAgreement", publisherAgreement);
    fields("publisherPrivacy", publisherPrivacy);
  }

  std::string privacy, publisherAgreement, publisherPrivacy;
};
