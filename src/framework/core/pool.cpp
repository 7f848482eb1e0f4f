/*
 * Lends out copies of a template and takes them back through the release callback that Take sets
 * on each. Spares wait inactive under the holder, and the holder also marks whether the pool is
 * alive: without it Take gives null and OnRelease destroys what comes back.
 */
#include "framework/core/pool.h"

REGISTER_COMPONENT(CommonPoolObj);

void IPoolObj::Release() {
  if (_releaseFun)
    _releaseFun(this);
  else
    Destroy(object);
}

void ComponentPoolListener::Update() {
  if (!listenTarget.Alive()) Destroy(object);
}

SparePool::SparePool(Ref<IPoolObj> baseObj, Ref<Object> holder, int maxSize)
    : _baseObj(baseObj), _poolParent(holder), _maxSize(maxSize) {}

Ref<IPoolObj> SparePool::Take() {
  if (!_poolParent) return nullptr;
  Ref<IPoolObj> element;
  // Spares destroyed meanwhile read as null and are dropped until a live one turns up.
  for (; !element && !_pool.empty(); _pool.pop_front()) element = _pool.front();
  if (!element && (element = Instantiate(_baseObj))) element->object->SetActive(false);
  if (element) element->SetReleaseFun({this, &SparePool::OnRelease});
  return element;
}

void SparePool::OnRelease(Ref<IPoolObj> obj) {
  // A second release of a spare is ignored; otherwise two takers could get the same element.
  if (_poolParent && std::ranges::count(_pool, obj)) return;
  // Hidden at once even when it is surplus, so that it does nothing more in its last frame.
  obj->object->SetActive(false);
  if (!_poolParent || std::ssize(_pool) >= _maxSize) return Destroy(obj->object);
  obj->object->SetParent(_poolParent);
  _pool.push_back(obj);
}

void SparePool::ClearAll() {
  for (const Ref<IPoolObj> element : std::exchange(_pool, {})) {
    if (element) Destroy(element->object);
  }
}

void SparePool::Listen(Owner target) { _poolParent->GetOrAdd<ComponentPoolListener>()->listenTarget = target; }
void SparePool::SetParent(Ref<Object> parent) { _poolParent->SetParent(parent); }

void SparePool::DestroyPool() {
  Destroy(std::exchange(_poolParent, nullptr));
  ClearAll();
}
