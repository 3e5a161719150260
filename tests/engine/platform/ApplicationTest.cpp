/*
 * Checks how the application layer settles on a language, a data folder, a platform and a program
 * folder, and which addresses it passes to the system. Most tests feed in a source through an
 * Application setter or a scoped environment variable, then read the answer back to see which
 * source wins. What is set on Application stays in force for the lines that follow, so the order
 * of the blocks within a test matters. The mapping, address and name checks call plain functions
 * and need no fixture.
 */
#include <sys/stat.h>

#include <cctype>

#include <filesystem>
#include <vector>

#include "engine/platform/Application.hpp"
#include "engine/platform/SystemLanguage.hpp"
#include "engine/platform/Url.hpp"
#include "tests/engine/platform/PlatformTest.hpp"

namespace {

using engine::Application;
using engine::SystemLanguage;
using testing_support::ScopedEnv;

class ApplicationTest : public testing_support::PlatformTest {};

// stat follows symbolic links, so a link to a folder counts as a folder. A path that is missing or
// cannot be examined gives false.
bool isFolder(const std::string& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Codeset and modifier suffixes have no say, and letter case does not matter. A region decides
// between the two Chinese scripts only when no script is given, and a bare zh stays plain Chinese.
// "_CN" has a region but no language, so it is Unknown.
TEST(SystemLanguageMapping, LocaleStringsGiveTheLanguageTheGameBranchesOn) {
  struct Case {
    const char* locale;
    SystemLanguage expected;
  } cases[] = {
      {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
      {"zh-Hans", SystemLanguage::ChineseSimplified},
      {"zh_SG", SystemLanguage::ChineseSimplified},
      {"zh-Hans-HK", SystemLanguage::ChineseSimplified},  // the script outranks the region
      {"zh_TW", SystemLanguage::ChineseTraditional},
      {"zh-Hant-HK", SystemLanguage::ChineseTraditional},
      {"zh_HK.Big5", SystemLanguage::ChineseTraditional},
      {"zh-Hant", SystemLanguage::ChineseTraditional},
      {"zh", SystemLanguage::Chinese},
      {"ZH", SystemLanguage::Chinese},
      {"en_US", SystemLanguage::English},
      {"en_GB.UTF-8", SystemLanguage::English},
      {"en", SystemLanguage::English},
      {"ja_JP", SystemLanguage::Japanese},
      {"ja_JP.eucJP", SystemLanguage::Japanese},
      {"de_DE.UTF-8@euro", SystemLanguage::German},
      {"C.UTF-8", SystemLanguage::Unknown},
      {"C", SystemLanguage::Unknown},
      {"POSIX", SystemLanguage::Unknown},
      {"", SystemLanguage::Unknown},
      {"xx_YY", SystemLanguage::Unknown},
      {"_CN", SystemLanguage::Unknown},
  };
  // Both sides go through systemLanguageName, so a mismatch prints two names instead of bare enum
  // numbers. The std::string makes this a comparison of text, not of pointers.
  for (const Case& c : cases)
    EXPECT_EQ(engine::systemLanguageName(engine::systemLanguageFromLocale(c.locale)),
              std::string(engine::systemLanguageName(c.expected)))
        << "locale '" << c.locale << "'";
}

// Unknown entries are skipped: in xx_YY, C, zh_CN the third one decides. English comes in only
// when the whole list has yielded nothing.
TEST_F(ApplicationTest, SystemLanguageIsTheFirstKnownPreferredLanguageElseEnglish) {
  struct Case {
    std::vector<std::string> preferred;
    SystemLanguage expected;
  } cases[] = {
      {{"zh_TW"}, SystemLanguage::ChineseTraditional},
      {{"xx_YY", "C", "zh_CN"}, SystemLanguage::ChineseSimplified},
      {{"ja_JP", "zh_CN"}, SystemLanguage::Japanese},
      {{"C.UTF-8"}, SystemLanguage::English},
      {{"POSIX", "xx"}, SystemLanguage::English},
  };
  for (const Case& c : cases) {
    // The lambda refers to the list inside cases, which outlives the loop, so the provider is
    // still usable for the check after it.
    Application::setPreferredLocalesProvider([&] { return c.preferred; });
    EXPECT_EQ(Application::systemLanguage(), c.expected) << c.preferred.front();
  }
  // An explicit choice outranks the provider, which is still installed and would give English for
  // the last row.
  Application::setSystemLanguage(SystemLanguage::Korean);
  EXPECT_EQ(Application::systemLanguage(), SystemLanguage::Korean);
}

TEST_F(ApplicationTest, WithoutABackendTheLanguageComesFromTheEnvironment) {
  // These three outrank LANG, so values from the shell that runs the test would hide the ones set
  // below.
  ScopedEnv language("LANGUAGE", nullptr);
  ScopedEnv all("LC_ALL", nullptr);
  ScopedEnv messages("LC_MESSAGES", nullptr);
  {
    ScopedEnv lang("LANG", "zh_TW.UTF-8");
    EXPECT_EQ(Application::systemLanguage(), SystemLanguage::ChineseTraditional);
  }
  {
    ScopedEnv lang("LANG", "C.UTF-8");
    // Unlike the plain mapping, which gives Unknown for this locale, the application falls back to
    // English.
    EXPECT_EQ(Application::systemLanguage(), SystemLanguage::English);
  }
  {
    ScopedEnv lang("LANG", "en_US.UTF-8");
    ScopedEnv over("LC_ALL", "ja_JP.UTF-8");  // LC_ALL outranks LANG
    EXPECT_EQ(Application::systemLanguage(), SystemLanguage::Japanese);
  }
  {
    ScopedEnv lang("LANG", "en_US.UTF-8");
    // LANGUAGE is a list separated by colons, in order of preference. Its first entry, zh_CN, wins
    // over LANG as well.
    ScopedEnv list("LANGUAGE", "zh_CN:en_US");
    EXPECT_EQ(Application::systemLanguage(), SystemLanguage::ChineseSimplified);
  }
}

// An accepted address has the scheme http or https in any letter case, then "//", then a host that
// is not empty. User name, port, query, fragment and a bracketed IPv6 host are all allowed.
TEST(WebUrl, OnlyAbsoluteHttpAndHttpsAddressesPass) {
  const char* accepted[] = {
      "https://example.com/privacy/",
      "http://example.com/app-privacy-policy.html",
      "HTTPS://EXAMPLE.COM",
      "https://user@example.com:8443/a?b=c#d",
      "http://[::1]:8080/",
  };
  for (const char* url : accepted) EXPECT_TRUE(engine::isWebUrl(url)) << url;

  const char* refused[] = {
      "",
      "file:///etc/passwd",
      "FILE:///home",
      "javascript:alert(1)",
      "JavaScript://example.com/%0Aalert(1)",
      "mailto:someone@example.com",
      "ftp://example.com/",
      "example.com/privacy",
      "/privacy/",
      "//example.com/",
      "https:example.com",
      "https://",
      "https:///path",
      "https://:80/",
      "https://example.com/a b",
      "https://example.com/\n--help",
      "https://example.com\t",
      "https://[::1/",
      " https://example.com",
  };
  for (const char* url : refused) {
    // Declared inside the loop so that a reason left by one row cannot satisfy the check of the
    // next.
    std::string why;
    EXPECT_FALSE(engine::isWebUrl(url, &why)) << "'" << url << "'";
    EXPECT_FALSE(why.empty()) << url;
  }
}

TEST_F(ApplicationTest, OpenUrlHandsOnlyWebAddressesToTheSystem) {
  std::vector<std::string> opened;
  Application::setUrlOpener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  EXPECT_FALSE(Application::openURL("file:///etc/passwd"));
  EXPECT_FALSE(Application::openURL("javascript:alert(1)"));
  EXPECT_FALSE(Application::openURL("relative/page.html"));
  EXPECT_FALSE(Application::openURL(""));
  EXPECT_TRUE(opened.empty());
  // One refusal is logged for each of the four addresses, the empty one included.
  EXPECT_EQ(log().count("Application.openURL: refused"), 4);

  EXPECT_TRUE(Application::openURL("https://example.com/privacy/"));
  EXPECT_EQ(opened, std::vector<std::string>{"https://example.com/privacy/"});
}

TEST_F(ApplicationTest, OpenUrlReportsASystemThatCannotOpenIt) {
  EXPECT_FALSE(Application::openURL("https://example.com/"));  // no opener at all
  EXPECT_TRUE(log().contains("no way to open"));
  // Now there is an opener, but it reports failure. openURL has to pass that on and log a
  // different message from the one for a missing opener.
  Application::setUrlOpener([](const std::string&) { return false; });
  EXPECT_FALSE(Application::openURL("https://example.com/"));
  EXPECT_TRUE(log().contains("could not open"));
}

TEST_F(ApplicationTest, RefusedAddressStaysOnOneLogLine) {
  // The address contains a real newline. Written out raw, its second half would look like a log
  // entry of its own.
  Application::openURL("javascript:x\nFAKE LOG LINE");
  ASSERT_EQ(log().lines.size(), 1u);
  EXPECT_EQ(log().lines[0].text.find('\n'), std::string::npos);
}

TEST_F(ApplicationTest, PersistentDataPathPrecedenceAndCreation) {
  // An empty path counts as no setting, which lets the environment and the backend have their
  // turn.
  Application::setPersistentDataPath("");
  // The backend's path ends in a slash and the expected answer does not. Asking for the path is
  // also what creates the folder.
  Application::setPrefPathProvider([&] { return temp() + "/from-backend/"; });
  {
    ScopedEnv none("GRENDIVAR_DATA_DIR", nullptr);
    EXPECT_EQ(Application::persistentDataPath(), temp() + "/from-backend");
    EXPECT_TRUE(isFolder(temp() + "/from-backend"));
  }
  {
    // Two levels deep, to check that parent folders are created along with the last one.
    ScopedEnv env("GRENDIVAR_DATA_DIR", (temp() + "/from-env/nested").c_str());
    EXPECT_EQ(Application::persistentDataPath(), temp() + "/from-env/nested");
    EXPECT_TRUE(isFolder(temp() + "/from-env/nested"));
    // The variable is still set here, so this shows the setting winning over it.
    Application::setPersistentDataPath(temp() + "/from-setting");
    EXPECT_EQ(Application::persistentDataPath(), temp() + "/from-setting");
  }
}

TEST_F(ApplicationTest, BuiltInDataPathFollowsXdgDataHome) {
  Application::setPersistentDataPath("");
  ScopedEnv none("GRENDIVAR_DATA_DIR", nullptr);
  // With no setting, no variable and no backend path given in this test, the folder is made from
  // the XDG base folder and the program's own folder name.
  ScopedEnv xdg("XDG_DATA_HOME", (temp() + "/xdg").c_str());
  EXPECT_EQ(Application::persistentDataPath(), temp() + "/xdg/Grendivar");
}

TEST_F(ApplicationTest, PlatformCanBePretended) {
  // Unless told otherwise the platform is the one the program was built for.
#if defined(__EMSCRIPTEN__)
  const engine::RuntimePlatform built = engine::RuntimePlatform::Web;
#else
  const engine::RuntimePlatform built = engine::RuntimePlatform::Linux;
#endif
  ScopedEnv none("GRENDIVAR_PLATFORM", nullptr);
  EXPECT_EQ(Application::platform(), built);
  {
    ScopedEnv env("GRENDIVAR_PLATFORM", "web");
    EXPECT_EQ(Application::platform(), engine::RuntimePlatform::Web);
    Application::setPlatform(engine::RuntimePlatform::Android);
    EXPECT_EQ(Application::platform(), engine::RuntimePlatform::Android);
    // Without dropping the override, the next block would get Android whatever the variable says.
    Application::setPlatform(std::nullopt);
  }
  {
    ScopedEnv env("GRENDIVAR_PLATFORM", "Symbian");
    EXPECT_EQ(Application::platform(), built);
    // Asked again on purpose: an unknown value is to be logged once, not at every call.
    Application::platform();
    EXPECT_EQ(log().count("GRENDIVAR_PLATFORM='Symbian'"), 1);
  }
}

TEST_F(ApplicationTest, TheProgramFolderIsTheBackendsElseTheRunningBinarys) {
  // On Linux this link leads to the running binary, which gives the expected folder without going
  // through Application.
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
  EXPECT_EQ(Application::programFolder(), self);
  Application::setProgramFolderProvider([] { return std::string("/opt/grendivar/bin/"); });
  EXPECT_EQ(Application::programFolder(), "/opt/grendivar/bin") << "without the trailing slash SDL gives";
  // An empty string means the backend does not know, so the answer falls back to the binary's
  // folder.
  Application::setProgramFolderProvider([] { return std::string(); });
  EXPECT_EQ(Application::programFolder(), self) << "a backend that does not know is not the last word";
}

TEST(RuntimePlatformNames, ReadBackInAnyCase) {
  for (auto p : {engine::RuntimePlatform::Android, engine::RuntimePlatform::IOS, engine::RuntimePlatform::Linux,
                 engine::RuntimePlatform::Windows, engine::RuntimePlatform::MacOS, engine::RuntimePlatform::Web}) {
    engine::RuntimePlatform back = engine::RuntimePlatform::Linux;
    std::string name = engine::runtimePlatformName(p);
    std::string upper;
    // std::toupper is defined only for values that fit an unsigned char, or EOF, so a plain char
    // that may be negative is cast first.
    for (char c : name) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_TRUE(engine::parseRuntimePlatform(upper, back)) << name;
    EXPECT_EQ(back, p);
  }
  engine::RuntimePlatform out;
  EXPECT_FALSE(engine::parseRuntimePlatform("", out));
  // Names are not trimmed: the trailing space alone makes this one unknown.
  EXPECT_FALSE(engine::parseRuntimePlatform("ios ", out));
}

}  // namespace
