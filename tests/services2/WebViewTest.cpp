// The two web-view components against the plug-in stand-in, with real packed-asset and
// persistent-data folders.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/device/Application.h"
#include "platform/engine/Lookup.h"
#include "platform/engine/SceneObject.h"
#include "platform/sdk/WebViewObject.h"
#include "platform/uikit/CanvasScaler.h"
#include "services/webview/WebViewConfig.h"
#include "services/webview/WebViewWithTwitter.h"
#include "tests/services2/ObjectServicesFixture.h"
#include "tests/storage/TempFolder.h"

namespace {

using engine::Ref;
using engine::SceneObject;
using testing_support::ReadFile;
using testing_support::WriteFile;

class WebViewTest : public services2test::ObjectServicesFixture {
 protected:
  // The safe area is as tall as the screen here, so there is no notch and the margins come from
  // the rectangle alone. Members are built before this body runs, so both folder paths are already
  // usable.
  WebViewTest() { Configure(1080, 1920, 1920); }

  void Configure(int width, int height, float safeHeight, std::string packed = "") {
    engine::DeviceSettings settings;
    settings.screenWidth = width;
    settings.screenHeight = height;
    settings.safeArea = {0, 0, static_cast<float>(width), safeHeight};
    settings.streamingAssetsPath = packed.empty() ? packedFolder.path() : packed;
    settings.persistentDataPath = dataFolder.path();
    engine::Application::Configure(settings);
  }

  Ref<WebViewConfig> Config() {
    auto config = SceneObject::Create("Pages")->AddComponent<WebViewConfig>();
    // Four different values, so that a swapped side would show: they come out as the margins {30,
    // 10, 40, 20}, with the first value, 10, as the top margin.
    config->webViewRect = {10, 20, 30, 40};
    return config;
  }

  Ref<WebViewConfig> Initialised() {
    auto config = Config();
    config->InitConfig();
    return config;
  }

  // Starts the page-loading routine on the component; whether it still runs after the start.
  bool Load(const Ref<WebViewConfig>& config, const std::string& url) {
    return config->StartRoutine(config->LoadUrl(url)).IsRunning();
  }

  // Creates the parent folders on the packed side only. A test that expects a page in a subfolder
  // to be copied has to create the matching folder under `dataFolder` itself.
  void Pack(const std::string& name, const std::string& bytes) {
    std::filesystem::create_directories(
        std::filesystem::path(packedFolder.File(name)).parent_path());
    WriteFile(packedFolder.File(name), bytes);
  }

  static std::vector<std::string> Loaded(const Ref<WebViewConfig>& config) {
    return config->webView()->loadedUrls();
  }

  testing_support::TempFolder packedFolder;
  testing_support::TempFolder dataFolder;
};

TEST_F(WebViewTest, ARemoteUrlLoadsAtOnceWithBlanksEscapedAndCopiesNothing) {
  auto config = Initialised();
  // False means the routine ended within its own start, so no frame is needed before the URL is
  // checked. Both blanks, the one in the path and the one in the query, become %20.
  EXPECT_FALSE(Load(config, "https://example.com/a page?q=x y"));
  EXPECT_EQ(Loaded(config), std::vector<std::string>{"https://example.com/a%20page?q=x%20y"});
  EXPECT_TRUE(std::filesystem::is_empty(dataFolder.path()));
}

TEST_F(WebViewTest, ALocalPageCopiesItsSiblingsInOrderThenLoadsTheCopy) {
  Pack("help/page.jpg", "jpg");
  Pack("help/page.js", "js");
  Pack("help/page.html", "<html>");
  // The component does not make this folder. Without it the copy fails and no page loads, as the
  // test of the missing destination folder shows.
  std::filesystem::create_directory(dataFolder.File("help"));
  auto config = Initialised();
  // The log is compared as a whole further down, so lines from the set-up must go first.
  log.Clear();
  EXPECT_FALSE(Load(config, "help/page.html"));
  std::vector<std::string> expectedLines;
  // Each file logs its source and then its destination, which gives six lines. The page itself
  // comes last, so its pictures and scripts are in place by the time it is loaded.
  for (const char* ext : {".jpg", ".js", ".html"}) {
    expectedLines.push_back(packedFolder.File(std::string("help/page") + ext));
    expectedLines.push_back(dataFolder.File(std::string("help/page") + ext));
  }
  EXPECT_EQ(log.Messages(), expectedLines);
  EXPECT_EQ(ReadFile(dataFolder.File("help/page.jpg")), "jpg");
  EXPECT_EQ(ReadFile(dataFolder.File("help/page.js")), "js");
  EXPECT_EQ(ReadFile(dataFolder.File("help/page.html")), "<html>");
  EXPECT_EQ(Loaded(config),
            std::vector<std::string>{"file://" + dataFolder.File("help/page.html")});
}

TEST_F(WebViewTest, APageNameWithoutHtmlIsCopiedThreeTimesAndLoadedAfterTheThird) {
  Pack("about", "text");
  auto config = Initialised();
  log.Clear();
  Load(config, "about");
  // The name holds no ".html" to swap for ".jpg" or ".js", so all three copies go to the same
  // file. The page is still loaded only once.
  EXPECT_EQ(log.Count(dataFolder.File("about")), 3u);
  EXPECT_EQ(Loaded(config), std::vector<std::string>{"file://" + dataFolder.File("about")});
}

TEST_F(WebViewTest, BlanksInTheCopiedPagesPathAreEscapedInItsFileUrl) {
  Pack("my page.jpg", "");
  Pack("my page.js", "");
  Pack("my page.html", "");
  auto config = Initialised();
  Load(config, "my page.html");
  // The file on disk keeps its blank and only the URL carries %20, so the expected text is put
  // together by hand instead of through File().
  EXPECT_EQ(Loaded(config),
            std::vector<std::string>{"file://" + dataFolder.path() + "/my%20page.html"});
}

TEST_F(WebViewTest, AMissingSourceOrDestinationFolderEndsTheRoutineWithoutAPage) {
  Pack("help/page.jpg", "jpg");
  Pack("help/page.js", "js");
  Pack("help/page.html", "<html>");
  Pack("lonely.html", "<html>");
  auto config = Initialised();
  Load(config, "help/page.html");  // no help folder under the persistent data folder
  // The picture is the first file to be copied, so its absence ends the routine before lonely.html
  // is reached. That is why no copy of the page exists at the end, although the page itself was
  // packed.
  Load(config, "lonely.html");     // no lonely.jpg among the packed assets
  EXPECT_TRUE(Loaded(config).empty());
  EXPECT_GE(log.Count("WebViewConfig.LoadUrl: "), 2u);
  EXPECT_FALSE(std::filesystem::exists(dataFolder.File("lonely.html")));
}

TEST_F(WebViewTest, OnlyHttpUrlsAndPlainPageNamesLoad) {
  // A real file of this name lies in the packed folder, so a path that resolves to it, such as
  // "httpfoo.html/../x.html", has to be turned down for its form and not because the file is
  // absent.
  Pack("x.html", "");
  const char* refused[] = {"HTTP://example.com/page.html",
                           "httpfoo.html/../x.html",
                           "../x.html",
                           "/etc/passwd",
                           "help//x.html",
                           "javascript:alert(1)",
                           "file:///etc/passwd",
                           ""};
  auto config = Initialised();
  for (const char* url : refused) {
    // Cleared for each URL, so that the refusal found below belongs to this URL and not to an
    // earlier one.
    log.Clear();
    EXPECT_FALSE(Load(config, url)) << url;
    EXPECT_TRUE(log.Contains("refused page")) << url;
  }
  EXPECT_TRUE(Loaded(config).empty());
  EXPECT_TRUE(std::filesystem::is_empty(dataFolder.path()));
}

TEST_F(WebViewTest, PackedAssetsBehindAUrlAreFetchedInLaterFramesAndAFailedFetchKeepsTheOldCopy) {
  // Has to come before the component is initialised and loads, as it replaces the paths set by the
  // constructor.
  Configure(1080, 1920, 1920, "file://" + packedFolder.path());
  Pack("page.jpg", "new jpg");
  Pack("page.html", "new html");
  // A failed request differs from a missing local source: the routine goes on to the next file and
  // the older copy stays as it was.
  WriteFile(dataFolder.File("page.js"), "old js");  // page.js is missing from the packed assets
  auto config = Initialised();
  EXPECT_TRUE(Load(config, "page.html")) << "waits for the request";
  // The fetch needs real time as well as frames, hence the short sleep. The limit of 600 rounds
  // makes a routine that hangs fail the checks below instead of blocking the run.
  for (int frame = 0; frame < 600 && config->IsRoutineRunning(""); ++frame) {
    engine.RunFrame();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_FALSE(Loaded(config).empty());
  EXPECT_EQ(ReadFile(dataFolder.File("page.jpg")), "new jpg");
  EXPECT_EQ(ReadFile(dataFolder.File("page.js")), "old js");
  EXPECT_EQ(ReadFile(dataFolder.File("page.html")), "new html");
  EXPECT_EQ(Loaded(config), std::vector<std::string>{"file://" + dataFolder.File("page.html")});
}

TEST_F(WebViewTest, InitConfigTwiceLeavesTwoWebViewsAndCloseRemovesTheSecond) {
  auto config = Config();
  EXPECT_EQ(config->GetProgress(), 0);
  // Before InitConfig these calls have no view to act on; they must pass quietly, and only the
  // load reports the missing view.
  config->Reload();
  config->Close();
  EXPECT_FALSE(Load(config, "https://example.com/"));
  EXPECT_TRUE(log.Contains("no web view; call InitConfig first"));
  config->InitConfig();
  auto first = config->webView();
  // A second InitConfig does not reuse the live view. The component then refers to the newer one
  // only, so Close cannot reach the first, which stays alive.
  config->InitConfig();
  auto second = config->webView();
  RunFrames(1);
  EXPECT_EQ(engine::FindObjectsOfType<sdk::WebViewObject>().size(), 2u);
  EXPECT_EQ(first->gameObject()->name(), "WebViewObject");
  config->Close();
  RunFrames(1);
  // A Ref tests false once its object is destroyed, so these two lines tell the surviving view
  // from the closed one. The frame before them lets the destruction take effect.
  EXPECT_TRUE(first);
  EXPECT_FALSE(second);
  EXPECT_EQ(config->GetProgress(), 0);
  EXPECT_EQ(config->webView(), nullptr);
}

TEST_F(WebViewTest, DestroyingTheComponentEndsItsWebView) {
  auto config = Initialised();
  auto view = config->webView();
  // Only the component's object is destroyed, without a call to Close, yet the view must go with
  // it.
  engine::Destroy(config->gameObject());
  RunFrames(1);
  EXPECT_FALSE(view);
}

TEST_F(WebViewTest, TheWebViewGetsTheOptionsMarginsZoomAndVisibility) {
  auto view = Initialised()->webView();
  EXPECT_EQ(view->initializations(), 1);
  const sdk::WebViewOptions& options = view->options();
  EXPECT_FALSE(options.transparent);
  EXPECT_TRUE(options.zoom);
  EXPECT_EQ(options.userAgent, "");
  EXPECT_EQ(options.radius, 0);
  EXPECT_EQ(options.androidForceDarkMode, 0);
  EXPECT_TRUE(options.enableWKWebView);
  EXPECT_EQ(options.wkContentMode, 0);
  EXPECT_TRUE(options.wkAllowsLinkPreview);
  EXPECT_TRUE(options.wkAllowsBackForwardNavigationGestures);
  EXPECT_FALSE(options.separated);
  // The rectangle {10, 20, 30, 40} is reordered and not passed straight through: its first two
  // values land in second and fourth place, its last two in first and third.
  EXPECT_EQ(view->margins(), (sdk::WebViewMargins{30, 10, 40, 20, false}));
  EXPECT_EQ(view->textZoom(), 100);
  EXPECT_TRUE(view->visible());
}

TEST_F(WebViewTest, ANotchEnlargesTheTopMarginByTheScaledNotchHeight) {
  const struct {
    int width, height;
    float safeHeight;
    bool canvas;
    int extraTop;
  } rows[] = {
      {1080, 2400, 2300, true, 51},   // q = 2, a = 1.16129
      {1080, 1920, 1800, true, 103},  // q = 1, a = 0.580645
      {1080, 2400, 2400, true, 0},    // no notch
      {2400, 1080, 1000, true, 0},    // wider than tall: q = 0, no finite margin
      {1080, 2400, 2300, false, 0},   // a notch but no canvas scaler: logged
  };
  // The settings come first in each round, then the canvas, then the components, since the margin
  // is worked out during initialisation from both. The q values noted in the rows agree with
  // height over width in whole numbers: 2400 / 1080 gives 2, 1920 / 1080 gives 1 and 1080 / 2400
  // gives 0.
  for (const auto& row : rows) {
    Configure(row.width, row.height, row.safeHeight);
    Ref<SceneObject> canvas;
    if (row.canvas) {
      canvas = SceneObject::Create("Canvas");
      canvas->AddComponent<uikit::CanvasScaler>()->referenceResolution = {1080, 1920};
    }
    log.Clear();
    auto config = Initialised();
    // The notch is added to the rectangle's own top value: the first row expects 10 + 51 = 61 and
    // the second 10 + 103 = 113.
    EXPECT_EQ(config->webView()->margins().top, 10 + row.extraTop)
        << row.width << "x" << row.height;
    // Checked before the login component exists, so the line can only come from WebViewConfig.
    EXPECT_EQ(log.Contains("no canvas scaler"), !row.canvas);
    auto twitter = SceneObject::Create("Login")->AddComponent<HotScript::WebViewWithTwitter>();
    // The same top value of 10, so that both components must reach the same sum.
    twitter->webViewRect = {10, 0, 0, 0};
    twitter->Init("https://cb.example/", nullptr);
    EXPECT_EQ(twitter->webView()->margins().top, 10 + row.extraTop);
    // A canvas left over from this round would be found in the next one, and the last row depends
    // on there being none.
    if (canvas) engine::Destroy(canvas);
    engine::Destroy(config->gameObject());
    engine::Destroy(twitter->gameObject());
    RunFrames(1);
  }
}

TEST_F(WebViewTest, TheCanvasScalerMayBeOnAnAncestorOfTheCanvas) {
  Configure(1080, 2400, 2300);
  auto root = SceneObject::Create("Root");
  root->AddComponent<uikit::CanvasScaler>()->referenceResolution = {1080, 1920};
  // The object named "Canvas" has no scaler of its own, so the search has to go up to its parent.
  // The screen and resolution repeat the first notch row, hence the same 51.
  SceneObject::Create("Canvas")->transform()->SetParent(root->transform());
  EXPECT_EQ(Initialised()->webView()->margins().top, 10 + 51);
}

TEST_F(WebViewTest, PluginCallbacksAreLoggedAndEveryLoadAsksForTheUserAgent) {
  auto config = Initialised();
  auto view = config->webView();
  Load(config, "https://example.com/page?session=abc#part");
  // Lets the load's own events arrive before the others are raised, because the order of the lines
  // is compared exactly.
  RunFrames(4);
  view->SendFromPage("hello");
  view->RaiseError("boom");
  view->RaiseHttpError("404");
  view->Hook("https://example.com/hooked?x=1");
  RunFrames(4);
  // Logged URLs end before the query and the fragment, so "session=abc" stays out of the log. The
  // user agent arrives as an ordinary page message, because the script run after loading answers
  // through the same bridge.
  EXPECT_EQ(log.Messages(),
            (std::vector<std::string>{
                "CallOnStarted[https://example.com/page]", "CallOnLoaded[https://example.com/page]",
                "CallFromJS[ua=Mozilla/5.0 (Linux; Android 13) WebView stand-in]",
                "CallFromJS[hello]", "CallOnError[boom]", "CallOnHttpError[404]",
                "CallOnHooked[https://example.com/hooked]"}));
  EXPECT_EQ(view->evaluatedScripts(),
            std::vector<std::string>{"Bridge.call('ua=' + navigator.userAgent)"});
  config->Reload();
  EXPECT_EQ(view->reloads(), 1);
}

class TwitterTest : public WebViewTest {
 protected:
  Ref<HotScript::WebViewWithTwitter> Login() {
    auto login = SceneObject::Create("Login")->AddComponent<HotScript::WebViewWithTwitter>();
    // The receiver writes into the fixture's list, so repeated Init calls in a test can share one
    // record of what was handed over.
    login->Init(kCallback, [this](const std::string& url) { parsed.push_back(url); });
    return login;
  }

  // Starts `url` in the web view and lets its events through.
  void Start(const Ref<HotScript::WebViewWithTwitter>& login, const std::string& url) {
    // Loading only starts the page; its events are delivered in later frames. Eight are enough
    // here for a page and the redirect that follows it.
    login->LoadUrl(url);
    RunFrames(8);
  }

  static constexpr const char* kCallback = "https://cb.example/return";
  std::vector<std::string> parsed;
};

TEST_F(TwitterTest, ARedirectToTheCallbackUrlReachesTheScriptsWholeAndIsLoggedWithoutItsTokens) {
  const std::string redirect =
      std::string(kCallback) + "?oauth_token=T0K3N&oauth_verifier=V3R1F13R";
  // Has to be set before the load: the page at this address then leads on to the callback URL.
  sdk::WebViewObject::Script().pages["https://login.example/authorize"] = {{redirect}, "", 200};
  auto login = Login();
  Start(login, "https://login.example/authorize");
  // The receiver needs the tokens, so it gets the full URL, while the log line for the same event
  // stops at the question mark.
  EXPECT_EQ(parsed, std::vector<std::string>{redirect});
  EXPECT_TRUE(log.Contains("CallOnStarted[https://cb.example/return]"));
  EXPECT_TRUE(login->webView()) << "the page is neither stopped nor closed";
}

TEST_F(TwitterTest, OnlyUrlsThatBeginWithANonEmptyCallbackUrlAreHandedOver) {
  auto login = Login();
  // The first URL holds the callback URL only inside its query, and the second differs from it in
  // the case of the host. Neither begins with the exact text, so neither is handed over.
  Start(login, "https://login.example/next?redirect=https://cb.example/return");
  Start(login, "https://CB.example/return");
  EXPECT_TRUE(parsed.empty());
  login->Init("", [this](const std::string& url) { parsed.push_back(url); });
  Start(login, "https://anything.example/");
  EXPECT_TRUE(parsed.empty()) << "an empty callback URL matches nothing";
}

TEST_F(TwitterTest, InitKeepsALiveWebViewAndReplacesTheCallbackUrl) {
  auto login = Login();
  auto view = login->webView();
  // Unlike WebViewConfig, this component initialises its existing view again, which is why the
  // count reaches 2 on the same view.
  login->Init("https://other.example/", [this](const std::string& url) { parsed.push_back(url); });
  EXPECT_EQ(login->webView(), view);
  EXPECT_EQ(view->initializations(), 2);
  Start(login, "https://cb.example/return");
  EXPECT_TRUE(parsed.empty());
  Start(login, "https://other.example/x");
  EXPECT_EQ(parsed, std::vector<std::string>{"https://other.example/x"});

  login->Close();
  EXPECT_EQ(login->GetProgress(), 0);
  // Close gave up the old view, so this Init has to make a new one.
  login->Init(kCallback, nullptr);
  EXPECT_NE(login->webView(), view);
}

TEST_F(TwitterTest, LoadUrlTakesHttpUrlsUnchangedAndRefusesTheRest) {
  auto unready = SceneObject::Create("Login")->AddComponent<HotScript::WebViewWithTwitter>();
  unready->LoadUrl("https://login.example/");  // before Init: logged, nothing happens
  auto login = Login();
  // The blank stays as it is here, whereas WebViewConfig would turn it into %20.
  login->LoadUrl("https://login.example/a b");
  login->LoadUrl("javascript:alert(1)");
  login->LoadUrl("file:///etc/passwd");
  EXPECT_EQ(login->webView()->loadedUrls(), std::vector<std::string>{"https://login.example/a b"});
  // One line for the call before Init and one for each of the two refused schemes.
  EXPECT_EQ(log.Count("WebViewWithTwitter.LoadUrl: "), 3u);
}

TEST_F(TwitterTest, OnlyThePageMessageErrorAndStartedCallbacksAreSet) {
  auto login = Login();
  auto view = login->webView();
  log.Clear();
  view->SendFromPage("hi");
  view->RaiseError("bad");
  // Neither this HTTP error nor the hook below appears in the expected lines, as this component
  // sets no callback for them. The finished load is not logged either, and no script asks for the
  // user agent.
  view->RaiseHttpError("500");
  view->Hook("https://x.example/");
  Start(login, "https://login.example/");
  EXPECT_EQ(log.Messages(), (std::vector<std::string>{"CallFromJS[hi]", "CallOnError[bad]",
                                                      "CallOnStarted[https://login.example/]"}));
  EXPECT_TRUE(view->evaluatedScripts().empty());
}

}  // namespace
