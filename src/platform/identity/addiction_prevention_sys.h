/*
 * Declares the identity dialog: its pages, its modes and the state that carries one submission
 * from the form to the archive.
 */
#pragma once

#include <string>

#include "framework/popups/float_canvas.h"

// Asks for the player's legal name and identity number, has the publisher verify them, and tells adults from minors.
class AddictionPreventionSys : public ABaseSingletonFloatCanvas<AddictionPreventionSys> {
 public:
  static constexpr PathAttribute kPath{"Prefabs/Canvas/AddictionPreventionSystem"};
  enum Mode { kStartUpMode, kSettingsMode };
  // The values are positions in ShowCanvas's list of roots, so a new page has to go in at the same
  // place in both.
  enum Page { kFormPage, kAdultPage, kFailedPage, kMinorPage, kInfoPage };
  // The values of the archive's mIDCardState.
  enum State { kUnverified, kAdult, kMinor };

  void Bind(Fields& fields) override;
  // Meant to come before Show, which resets the mode unless the archive records an adult.
  void SetMode(int mode) { mMode = mode; }
  using AFloatCanvas::Show;
  void Show() override;
  void ShowCanvas(int page);

  void ApproveCleck();
  void ExitGame() { Application::Quit(); }
  void ContiuneGame() { Hide(); }
  void ReturnMainPage() { ShowCanvas(kFormPage); }
  void ReturnInfoPage() { ShowCanvas(kInfoPage); }

 private:
  void OnDisable() override;
  Routine SendPost();
  void ReturnResultt(bool isSuccess, const std::string& text);
  void SuccessResultHandle();
  void AgeUnDoneResultHandle();
  void Store(State state);
  void UpdatePlayerInfo();
  void Unblock();

  Ref<Object> mMainRoot, mSuccessRoot, mFaileRoot, mNonAgeRoot, mInfoRoot;
  Ref<InputField> mNameInput, mIDInput;
  Ref<Object> mIDerror, mNameerror, mMainLimitRoot, mMainRewriteRoot;
  Ref<Text> mReIDText, mReNameText, mReAgeText;
  // The input as it was submitted; ShowCanvas clears the input fields but not these.
  std::string mUpName, mUpID;
  int mMode = kStartUpMode;
  // True from a submission that passed the checks until Unblock; meanwhile ApproveCleck ignores
  // further presses.
  bool waiting_ = false;
};
