/*
 * Holds back a story's callback until scene loading has ended.
 */
#include "tutorials/map_lv_guid.h"

#include "framework/screens/scene_loader.h"

Routine AMapLvGuid::WaitFinishLoading(Action onFinish) {
  co_await Until([] { return !SceneLoader::IsLoading(); });
  onFinish();
}
