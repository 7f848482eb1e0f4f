/*
 * Checks identity numbers and the form that verifies them. The number tests call the checks
 * directly. The form tests talk to a local Python server over a real connection: the fixture
 * starts it, reads its port and points the game's configuration at it. The server leaves the last
 * request in a shared folder, so a test can read what was sent or prove that nothing was.
 */
#include <thread>

#include "data/archive.h"
#include "platform/identity/addiction_prevention_sys.h"
#include "platform/identity/id_card.h"
#include "playtest/temp_folder.h"
#include "support/game_test.h"

namespace {

// The check character is the only one that makes the number valid.
std::string Completed(const std::string& first17) {
  // Tries all eleven check characters and gives an empty string when none fits, as for a date that
  // does not exist.
  for (const char last : std::string("0123456789X")) {
    if (IdCard::IsIDCard(first17 + last)) return first17 + last;
  }
  return "";
}

using IdCardTest = GameTest;

TEST_F(IdCardTest, NumbersAreCheckedStrictly) {
  for (const char* id : {"11010519491231002X", "11010519491231002x", "110105491231002"})
    EXPECT_TRUE(IdCard::IsIDCard(id)) << id;
  // Among these are a 30th of February, an X at the end of the short form, a sign and a letter
  // that a lenient number parser might accept, and a full-width digit.
  for (const char* id : {"110105194912310021", "100105491231002", "110105490230002", "11010549123100X",
                         "+10105491231002", "1x2105491231002", "110105491231１", ""}) {
    EXPECT_FALSE(IdCard::IsIDCard(id)) << id;
  }
  // 1900 was not a leap year, so it had no 29th of February.
  EXPECT_EQ(Completed("11010519000229001"), "");
  // The 18th birthday itself counts as adult; a birth one day later is still a minor.
  EXPECT_EQ(IdCard::GetAge(Completed("11010520080302001")), 18);
  EXPECT_EQ(IdCard::IsReach18(Completed("11010520080302001")), IdCard::Age::Adult);
  EXPECT_EQ(IdCard::IsReach18(Completed("11010520080303001")), IdCard::Age::Minor);
  // One star per character, not per byte.
  EXPECT_EQ(IdCard::MaskName("李小明"), "李**");
  EXPECT_EQ(IdCard::MaskNumber("11010519491231002X"), "1101**********002X");
  // Keeping four characters at each end would show all eight, so everything is masked.
  EXPECT_EQ(IdCard::MaskNumber("12345678"), "********");
}

struct IdentityTest : GameTest {
  static constexpr auto kAdult = "11010519491231002X";

  // Uses folder, which therefore has to be declared before server. Reading the port blocks until
  // the server has printed it.
  IdentityTest()
      : server(popen(("exec python3 tests/platform/identity_server.py " + folder.path.string()).c_str(), "r")) {
    // Keeps a configured proxy from taking the requests to the local server.
    setenv("no_proxy", "127.0.0.1", 1);
    EXPECT_EQ(fscanf(server, "%d", &port), 1);
  }
  ~IdentityTest() override {
    // The game goes first, since pclose waits for the server to end.
    game.Close();
    pclose(server);
  }

  void Launch(bool trusted, const char* scheme = "https") {
    game.PatchAsset("Config/CommonConfig", R"({"mInland_IOS":true})");
    game.PatchAsset(
        "Config/PlatformConfig",
        fmt::format(R"({{"identityHost":"{}://127.0.0.1:{}","identityAppKey":"key","identityCaFile":"{}"}})", scheme,
                    port, trusted ? (folder.path / "cert.pem").string() : ""));
    game.Close();
    game.PatchSave(R"({"mPrivacyLogin":1})");
    game.Launch();
  }
  // Gives the name of the page that follows.
  std::string Submit(const std::string& name, const std::string& id) {
    game.Tap("nameInput");
    game.Type(name);
    game.Tap("idInput");
    game.Type(id);
    game.Tap("submitBtt");
    game.WaitUntil("the answer", [&] {
      // The answer comes from another process, which needs real time between polls, not game time.
      std::this_thread::sleep_for(std::chrono::milliseconds(3));
      return !game.Find("TopBlockCanvas");
    });
    for (const char* page : {"nameError", "idError", "adult", "minor", "failed"}) {
      if (game.Find(page)) return page;
    }
    return "";
  }

  TempFolder folder;
  FILE* server;
  int port = 0;
};

TEST_F(IdentityTest, AnAdultIsVerifiedAndLaterShownMasked) {
  Launch(true);
  // The quote in the name must arrive escaped, or the request would not be valid JSON.
  ASSERT_EQ(Submit("李\"明", kAdult), "adult");
  EXPECT_THAT(
      *ReadFile(folder.path / "request"),
      testing::MatchesRegex(
          R"(/mirtasdk/api/v5/ios/antiaddiction/realname/verify application/json \{"appKey":"key","userId":"0","ai":"[a-zA-Z0-9]{32}","idNum":"11010519491231002X","name":"李\\"明"\})"));

  Play("restart\nwait 1\nexpect-no form");
  AddictionPreventionSys::Instance()->SetMode(AddictionPreventionSys::kSettingsMode);
  AddictionPreventionSys::Instance()->Show();
  Play("expect-label nameText 李**\nexpect-label idText 1101**********002X\nexpect-label ageText 76");
}

TEST_F(IdentityTest, EveryFailureEndsOnItsPageAndStoresNothing) {
  for (const char* name : {"refused", "garbled", "broken", "silent"}) {
    Launch(true);
    EXPECT_EQ(Submit(name, kAdult), "failed") << name;
  }
  // Clears what the failures above left, so the check below proves that an untrusted certificate,
  // plain http and invalid input all stop before anything is sent.
  std::filesystem::remove(folder.path / "request");
  Launch(false);
  EXPECT_EQ(Submit("Marina", kAdult), "failed");
  Launch(true, "http");
  EXPECT_EQ(Submit("Marina", kAdult), "failed");
  Launch(true);
  EXPECT_EQ(Submit("", kAdult), "nameError");
  Launch(true);
  EXPECT_EQ(Submit("Marina", "123"), "idError");
  EXPECT_FALSE(ReadFile(folder.path / "request"));
  EXPECT_EQ(game.SavedField("mStatistics.mIDCardState"), "0");

  Launch(true);
  EXPECT_EQ(Submit("text", Completed("11010520080303001")), "minor");
  // A minor's result is stored as well, whereas the failures left 0.
  EXPECT_EQ(game.SavedField("mStatistics.mIDCardState"), "2");
}

}  // namespace
