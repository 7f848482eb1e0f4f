/*
 * Answers each load request from a routine that first waits a frame; Preload turns the callback
 * into a signal to await.
 */
#include "framework/core/singleton.h"

void AsynResourceLoader::OnCreate() {
  object->name = "AsynResourceLoader";
  object->KeepAcrossScenes();
}

void AsynResourceLoader::Load(std::string path, Callback<Ref<Object>> onFinish) {
  StartRoutine(Loading(std::move(path), std::move(onFinish)));
}

Routine AsynResourceLoader::Loading(std::string path, Callback<Ref<Object>> onFinish) {
  co_await NextFrame();
  onFinish(LoadTemplate(path));
}

Routine AsynResourceLoader::Preload(std::string path) {
  Signal loaded;
  // The setter ignores the result, so a missing template also ends the wait.
  Instance()->Load(std::move(path), Unowned{[set = loaded.Setter()](Ref<Object>) { set(); }});
  co_await loaded;
}
