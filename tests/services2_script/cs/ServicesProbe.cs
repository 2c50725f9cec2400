// Scripts of the service-object tests: adverts, push messages, permission facades and web views
// as a game calls them. Actions note what they got and whether they ran on the main thread (the
// thread that started the service).
using System.Collections;
using System.Collections.Generic;
using System.Text;
using System.Threading;

namespace ServicesProbe {
  public static class Calls {
    static readonly object gate = new object();
    static readonly List<string> noted = new List<string>();
    static int mainThread;
    static bool offMainThread;

    static void Note(string what) {
      lock (gate) {
        noted.Add(what);
        if (Thread.CurrentThread.ManagedThreadId != mainThread) offMainThread = true;
      }
    }

    public static string Noted() {
      lock (gate) return string.Join(",", noted.ToArray());
    }

    // "main", "other" or "none": where the actions so far ran.
    public static string Threads() {
      lock (gate) return noted.Count == 0 ? "none" : offMainThread ? "other" : "main";
    }

    // Adverts.
    static ApplovinAds ads;
    static ApplovinAds.PlayAdData request;

    public static void StartAds(string sdkKey, string firstAd) {
      mainThread = Thread.CurrentThread.ManagedThreadId;
      ads = new ApplovinAds(sdkKey, firstAd, "user-1");
    }

    static ApplovinAds.PlayAdData Request(string unit) {
      var callBack = new ApplovinAds.CallBack();
      callBack.OnAdLoad = () => Note("OnAdLoad");
      callBack.OnAdLoadFail = () => Note("OnAdLoadFail");
      callBack.OnAdVideoStartEvent = () => Note("OnAdVideoStartEvent");
      callBack.OnAdClick = () => Note("OnAdClick");
      callBack.OnReward = () => Note("OnReward");
      request = new ApplovinAds.PlayAdData();
      request.placementId_rewardvideo_all = unit;
      request.callBack = callBack;
      return request;
    }

    public static bool HasAdReady(string unit) { return ads.HasAdReady(Request(unit)); }
    public static void LoadVideo(string unit) { ads.LoadVideo(Request(unit)); }
    public static void PlayAdVideoData(string unit) { ads.PlayAdVideoData(Request(unit)); }
    public static void ShowAdVideoData(string unit) { ads.ShowAdVideoData(Request(unit)); }
    public static void CloseVideo(string unit) { ads.CloseVideo(unit); }

    // Changes the latest record after it was handed over: later events see the change.
    public static void RewardTwice() {
      request.callBack.OnReward = () => { Note("OnReward"); Note("OnReward again"); };
    }

    public static void DropCallBack() { request.callBack = null; }

    public static string NullRecord() {
      try {
        ads.HasAdReady(null);
        return "no exception";
      } catch (System.NullReferenceException e) {
        return e.GetType().Name;
      }
    }

    // Push messages.
    static FirebaseMessageManager push;

    public static void StartPush() {
      mainThread = Thread.CurrentThread.ManagedThreadId;
      push = new FirebaseMessageManager();
    }

    public static void ListenToPush() {
      push.SetOnMessageReceiveAction(message => Note(Describe((FirebaseMessageData)message)));
      push.SetOnTokenReceivedAction(token => Note("token " + (string)token));
    }

    public static void StopListening() {
      push.SetOnMessageReceiveAction(null);
      push.SetOnTokenReceivedAction(null);
    }

    public static void Subscribe(string topic) { push.FirebaseSubscribeAsync(topic); }
    public static void Unsubscribe(string topic) { push.UnFirebaseSubscribeAsync(topic); }
    public static void DeleteToken() { push.FirebaseDeleteTokenAsync(); }
    public static void GetToken() { push.FirebaseGetTokenAsync(); }

    public static void GetTokenBack() {
      push.FirebaseGetTokenAsyncReturnToken(token => Note("returned " + (string)token));
    }

    static string Describe(FirebaseMessageData m) {
      var text = new StringBuilder();
      foreach (string field in new[] {m.Title, m.Body, m.ChannelId, m.From,
                                      m.Link == null ? null : m.Link.ToString()}) {
        text.Append(field == null ? "null" : "'" + field + "'").Append('|');
      }
      if (m.Datas == null) return text.Append("null").ToString();
      text.Append('{');
      foreach (KeyValuePair<string, string> entry in m.Datas)
        text.Append(entry.Key).Append('=').Append(entry.Value).Append(';');
      return text.Append('}').ToString();
    }

    // Permission facades, from the calling thread and from a thread of their own.
    public static string Permissions() {
      AndroidPermissionManager.Init();
      AndroidPermissionManager.TryGetPermission("android.permission.POST_NOTIFICATIONS");
      IOSPermissionManager.Init();
      IOSPermissionManager.LocationManagerStartLocation();
      int location = (int)IOSPermissionManager.IOSPermissionName.Location;
      var answers = new List<string> {
          AndroidPermissionManager.GetInitState().ToString(),
          AndroidPermissionManager.HasPermission("android.permission.POST_NOTIFICATIONS").ToString(),
          AndroidPermissionManager.HasPermission(null).ToString(),
          AndroidPermissionManager.HasPermission("").ToString(),
          IOSPermissionManager.GetInitStatus().ToString(),
          IOSPermissionManager.HasPermission(location).ToString(),
          IOSPermissionManager.GetPermissionStatus(42).ToString(),
          IOSPermissionManager.LocationManagerGetLongitude().ToString(System.Globalization.CultureInfo.InvariantCulture),
          IOSPermissionManager.LocationManagerGetLatitude().ToString(System.Globalization.CultureInfo.InvariantCulture),
          IOSPermissionManager.LocationManagerGetLocationStatus().ToString(),
          ((int)IOSPermissionManager.IOSPermissionStatus.None).ToString(),
          ((int)AndroidPermissionManager.AndroidPermissionName.Notifications).ToString()};
      IOSPermissionManager.LocationManagerStopLocation();
      IOSPermissionManager.Release();
      AndroidPermissionManager.Release();
      return string.Join(",", answers.ToArray());
    }

    public static string PermissionsOnAnotherThread() {
      string answers = null;
      var thread = new Thread(() => answers = Permissions());
      thread.Start();
      thread.Join();
      return answers;
    }

    // Web views.
    static IEnumerator load;

    public static void InitConfig(WebViewConfig config) { config.InitConfig(); }

    public static void BeginLoad(WebViewConfig config, string url) { load = config.LoadUrl(url); }

    // Runs the routine one step, as a frame would; false once it has ended.
    public static bool Step() { return load.MoveNext(); }

    public static string Reached(WebViewConfig config) {
      int progress = config.GetProgress();
      config.Reload();
      config.Close();
      return progress + "," + config.GetProgress();
    }

    public static void InitLogin(HotScript.WebViewWithTwitter login, string callbackUrl) {
      mainThread = Thread.CurrentThread.ManagedThreadId;
      login.Init(callbackUrl, url => Note("parsed " + url));
    }

    public static void LoadLogin(HotScript.WebViewWithTwitter login, string url) {
      login.LoadUrl(url);
    }

    public static int LoginProgressAfterClose(HotScript.WebViewWithTwitter login) {
      login.Reload();
      login.Close();
      return login.GetProgress();
    }
  }
}
