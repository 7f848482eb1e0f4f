/*
 * Leads a host through initialisation and login by a state that only the success callbacks
 * advance; a request that does not fit the state is logged and not sent.
 */
#include "platform/bridge/vek_sdk.h"

#include "platform/host/host.h"

namespace {

void Refuse(const char* reason, eSDKState state) {
  // The state's number is the index into the names, so both lists must keep the same order.
  Log::Debug("{}{}", reason, EnumNames(state)[static_cast<int>(state)]);
}

void CallHost(const char* method) {
  try {
    if (IsPlatform(RuntimePlatform::Android)) HostLink::Get().Call({method});
  } catch (const std::exception& error) {
    Log::Error("初始化错误:{}", error.what());
  }
}

}  // namespace

void VekSDK::Native_Init() {
  if (mSDKState != eSDKState::None) return Refuse("SDK已经初始化:", mSDKState);
  CallHost("Qel_Init");
}

void VekSDK::Native_Login() {
  if (mSDKState == eSDKState::Login) return Refuse("SDK已经初始化:", mSDKState);
  if (mSDKState == eSDKState::None) return Refuse("SDK没有初始化:", mSDKState);
  CallHost("Qel_Login");
}

void VekSDK::Native_Purchase(int, const std::string&) {
  if (mSDKState != eSDKState::Login) Refuse("SDK还没有初始化和登录:", mSDKState);
}

void VekSDK::CB_InitSucessful() {
  Log::Debug("SDK初始化成功:");
  // The state must be set first, since Native_Login refuses to run while it is None.
  mSDKState = eSDKState::Init;
  Native_Login();
}

void VekSDK::CB_LoginSucessful() {
  Log::Debug("SDK登录成功:");
  mSDKState = eSDKState::Login;
}
