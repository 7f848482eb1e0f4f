/*
 * Shows the latest log texts on screen; the label is made before subscribing, because OnLog writes
 * to it.
 */
#include "platform/analytics/kv_fb_log_show.h"

#include "platform/analytics/kv_fb_log_manager.h"

REGISTER_COMPONENT(KvFBLogShow);

void KvFBLogShow::OnCreate() {
  object->KeepAcrossScenes();
  label_ = Instantiate("Prefabs/SDK/LogOverlay", object)->GetInChildren<Text>();
  KvFBLogManager::onLogEvent().Add(this, &KvFBLogShow::OnLog);
}

void KvFBLogShow::OnLog(const std::string& text) {
  constexpr std::size_t kLines = 10;
  _list.push_back(text);
  // The eleventh text pushes out the oldest.
  if (_list.size() > kLines) _list.pop_front();
  label_->text = fmt::format("{}", fmt::join(_list, "\n"));
}
