/*
 * Routes requests to leave the game. A click on QuitGameBtt goes through Ask, which either hands
 * over to the Mirta exit flow or opens the dialog; Bind exposes QuitGame to that dialog by name.
 */
#include "framework/screens/quit_game.h"

#include "data/common_config.h"
#include "platform/bridge/mirta_sdk.h"

namespace {

class QuitGameBtt : public Component, public ClickHandler {
 public:
  void OnPointerClick(const PointerEvent&) override { QuitGameCanvas::Ask(); }
};

// Swallows the click: the settings panel is the way home.
class ReturnHomeBtt : public Component, public ClickHandler {
 public:
  void OnPointerClick(const PointerEvent&) override {}
};

}  // namespace

REGISTER_COMPONENT(QuitGameCanvas);
REGISTER_COMPONENT(QuitGameBtt);
REGISTER_COMPONENT(ReturnHomeBtt);

void QuitGameCanvas::Ask() {
  if (IsChannel(eSDKType::Mirta))
    MirtaSDK::Instance().Native_exitGame();
  else
    Instance()->Show();
}

void QuitGameCanvas::Bind(Fields& fields) {
  // The base binds the root, the fade groups and the Hide operation, which closing needs.
  AFloatCanvas::Bind(fields);
  fields.Operation("QuitGame", this, &QuitGameCanvas::QuitGame);
}

void QuitGameCanvas::QuitGame() {
  if (IsChannel(eSDKType::Mirta))
    MirtaSDK::Instance().Native_exitGame();
  else
    Application::Quit();
}
