// The platform services called the way the game's scripts call them. Results are written to a
// journal that the test reads; "null" stands for an unset text.
using System;
using System.Collections.Generic;
using System.Globalization;
using System.Threading;
using Script.Platform.Analytic;
using Script.Platform.Authorize;
using Script.Platform.Pay;
using Script.Platform.Share;

namespace ServiceProbe {
  public static class Calls {
    static readonly object gate = new object();
    static string journal = "";
    static readonly int mainThread = Thread.CurrentThread.ManagedThreadId;
    // The records as the game keeps them, by transaction id.
    static readonly Dictionary<string, PayedData> kept = new Dictionary<string, PayedData>();
    static int logins;

    static void Note(string line) {
      lock (gate) journal += line + "\n";
    }

    static string Show(string text) {
      return text ?? "null";
    }

    public static string Journal() {
      lock (gate) {
        string all = journal;
        journal = "";
        return all;
      }
    }

    static string Refusal(Action call) {
      try {
        call();
        return "none";
      } catch (ArgumentOutOfRangeException e) {
        return e.ParamName + "=" + e.ActualValue;
      }
    }

    public static string FactoryAnswers() {
      var answers = new List<string>();
      App.Instance.packageId = "kovintrelhuawei";
      answers.Add(Refusal(() => PayerFactory.GetPayer(d => Note("never"))));
      answers.Add(Refusal(() => PayerFactory.GetPayer()));
      App.Instance.packageId = "kovintrelAndroid";
      answers.Add(Refusal(() => PayerFactory.GetPayer()));
      answers.Add(Refusal(() => AuthorFactory.GetAuthor(LoginType.twitter)));
      answers.Add(Refusal(() => AuthorFactory.GetAuthor((LoginType)(-1))));
      answers.Add(Refusal(() => SharerFactory.GetSharer((SharerType)3)));
      answers.Add(Refusal(() => AnalyzerFactory.GetSharer((AnalyzerType)4)));
      return string.Join(",", answers.ToArray());
    }

    public static string FactoryChoices() {
      var answers = new List<bool>();
      App.Instance.packageId = "kovintrelGoogle";
      PayerBase google = PayerFactory.GetPayer();
      App.Instance.packageId = "kovintrelIOS";
      answers.Add(google is PayerIAP && PayerFactory.GetPayer() == google);
      App.Instance.packageId = "kovintrelHuawei";
      answers.Add(PayerFactory.GetPayer() is PayerHuawei);
      answers.Add(AuthorFactory.GetAuthor(LoginType.none) == null);
      answers.Add(AuthorFactory.GetAuthor(LoginType.guest) == null);
      answers.Add(AuthorFactory.GetAuthor(LoginType.apple) is AuthorIOS &&
                  AuthorFactory.GetAuthor(LoginType.apple) == AuthorFactory.GetAuthor(LoginType.apple));
      answers.Add(AuthorFactory.GetAuthor(LoginType.facebook) is AuthorFacebook);
      answers.Add(AuthorFactory.GetAuthor(LoginType.huawei) is AuthorHuawei);
      answers.Add(SharerFactory.GetSharer(SharerType.none) == null);
      answers.Add(SharerFactory.GetSharer(SharerType.facebook) ==
                  SharerFactory.GetSharer(SharerType.facebook));
      answers.Add(SharerFactory.GetSharer(SharerType.twitter) is SharerTwitter);
      answers.Add(AnalyzerFactory.GetSharer(AnalyzerType.none) == null);
      answers.Add(AnalyzerFactory.GetSharer(AnalyzerType.adjust) ==
                  AnalyzerFactory.GetSharer(AnalyzerType.adjust));
      answers.Add(AnalyzerFactory.GetSharer(AnalyzerType.firebase) is AnalyzerFirebase);
      answers.Add(AnalyzerFactory.GetSharer(AnalyzerType.appsflyer) is AnalyzerAppsflyer);
      App.Instance.packageId = "kovintrelGoogle";
      return string.Join(",", answers.ConvertAll(a => a.ToString()).ToArray());
    }

    static void OnPayed(PayedData d) {
      Note("pay " + d.code + "|" + Show(d.error) + "|" + Show(d.transactionId) + "|" +
           Show(d.productId) + "|" + Show(d.receipt) + "|" + Show(d.purchaseToken) + "|" +
           Show(d.signature));
      if (d.transactionId != null) kept[d.transactionId] = d;
    }

    public static void PayBeforeInit() {
      PayerFactory.GetPayer(OnPayed).Pay("gem_1", d => Note("pay callback used"));
    }

    public static void InitProducts() {
      PayerFactory.GetPayer(OnPayed).Init(new List<string>[] {
          new List<string> { "gem_1", "gem_\"2" }, null, new List<string> { "vip_month" } });
    }

    public static void Buy(string productId) {
      PayerFactory.GetPayer().Pay(productId, d => Note("pay callback used"));
    }

    // The kept record of a transaction, taken out of the map: its code, or "absent".
    public static string TakeKept(string transactionId) {
      PayedData d;
      if (!kept.TryGetValue(transactionId, out d)) return "absent";
      kept.Remove(transactionId);
      return d.code + " of " + (kept.Count + 1);
    }

    // Each login's callback is numbered in the order of the calls.
    public static void LoginWith(int type) {
      int number = ++logins;
      AuthorFactory.GetAuthor((LoginType)type).Authorize((t, d) => {
        bool onMain = Thread.CurrentThread.ManagedThreadId == mainThread;
        Note("login#" + number + " " + t + "|" + d.code + "|" + Show(d.error) + "|" + Show(d.userId) + "|" +
             Show(d.token) + "|" + d.gender + "|" + Show(d.name) + "|" + Show(d.icon) +
             "|main=" + onMain);
      });
    }

    public static void LoginThatThrows() {
      AuthorFactory.GetAuthor(LoginType.apple).Authorize((t, d) => {
        throw new InvalidOperationException("handler broke");
      });
    }

    public static string LoginRefused() {
      try {
        LoginWith((int)LoginType.apple);
        return "accepted";
      } catch (PlatformNotSupportedException) {
        return "not supported";
      }
    }

    public static void CancelLogin(int type) {
      AuthorFactory.GetAuthor((LoginType)type).CancelAuthorize();
    }

    // The game's own record of a login, made and passed on as the shell's are.
    public static void PassOn() {
      Action<LoginType, AuthorizedData> callback = (t, d) => Note("passed " + t + "|" + d.code +
                                                                  "|" + d.userId + "|" + d.error);
      callback(LoginType.guest, new AuthorizedData { code = 0, userId = "guest-1", token = "x" });
    }

    // Whether the providers of a login kind and of a sharer kind keep a callback in their base.
    public static string KeptCallbacks(int loginType, int sharerType) {
      return (AuthorFactory.GetAuthor((LoginType)loginType).callback != null) + "," +
             (SharerFactory.GetSharer((SharerType)sharerType).callback != null);
    }

    public static void ShareLink(int type, string url) {
      try {
        SharerFactory.GetSharer((SharerType)type).Share(new ShareData { url = url },
                                                         d => Note("share " + d.code));
      } catch (UriFormatException) {
        Note("share refused");
      }
    }

    public static void NormalEvents(string key) {
      AnalyzerFactory.GetSharer(AnalyzerType.firebase).SendNormalEvent(key);
      AnalyzerFactory.GetSharer(AnalyzerType.appsflyer).SendNormalEvent(key);
      AnalyzerFactory.GetSharer(AnalyzerType.adjust).SendNormalEvent(key);
    }

    // Purchase reports under a culture whose decimal separator is a comma.
    public static string PayEvents() {
      var answers = new List<string>();
      Thread.CurrentThread.CurrentCulture = new CultureInfo("de-DE");
      try {
        AnalyzerFactory.GetSharer(AnalyzerType.appsflyer).SendPayEvent("USD", "4.99");
        var adjust = (AnalyzerAdjust)AnalyzerFactory.GetSharer(AnalyzerType.adjust);
        adjust.SendPayEvent("USD", "4.99");
        adjust.SentAdJustPayevent("k3y9ab", "USD", "1");
        try {
          adjust.SendPayEvent("USD", "four");
        } catch (FormatException) {
          answers.Add("format");
        }
        try {
          AnalyzerFactory.GetSharer(AnalyzerType.firebase).SendPayEvent("USD", "1");
        } catch (NotImplementedException) {
          answers.Add("not implemented");
        }
      } finally {
        Thread.CurrentThread.CurrentCulture = CultureInfo.InvariantCulture;
      }
      return string.Join(",", answers.ToArray());
    }
  }
}
