// The analytics family as scripts see it: AnalyzerFactory.GetSharer(kind), then the reporter's
// SendNormalEvent and SendPayEvent; AnalyzerAdjust adds SentAdJustPayevent.
using System;

namespace Script.Platform.Analytic {
  public enum AnalyzerType { none = 0, firebase = 1, appsflyer = 2, adjust = 3 }

  public abstract class AnalyzerBase {
    internal readonly AnalyzerType type;

    internal AnalyzerBase(AnalyzerType type) {
      this.type = type;
    }

    public virtual void SendNormalEvent(string key) {
      AnalyzerFactory.SendNormal((int)type, key ?? "");
    }

    public virtual void SendPayEvent(string currency, string price) {
      Check(AnalyzerFactory.SendPay((int)type, currency ?? "", price ?? ""), price);
    }

    internal static void Check(int sent, string price) {
      if (sent == 1) throw new NotImplementedException();
      if (sent == 2) throw new FormatException("Input string was not in a correct format: " + price);
    }
  }

  public class AnalyzerFirebase : AnalyzerBase {
    internal AnalyzerFirebase() : base(AnalyzerType.firebase) {}
  }

  public class AnalyzerAppsflyer : AnalyzerBase {
    internal AnalyzerAppsflyer() : base(AnalyzerType.appsflyer) {}
  }

  public class AnalyzerAdjust : AnalyzerBase {
    internal AnalyzerAdjust() : base(AnalyzerType.adjust) {}

    public void SentAdJustPayevent(string key, string currency, string price) {
      Check(AnalyzerFactory.SendAdjustPay(key ?? "", currency ?? "", price ?? ""), price);
    }
  }

  public partial class AnalyzerFactory {
    static AnalyzerBase _firebaseAnalyzer;
    static AnalyzerBase _appsflyerAnalyzer;
    static AnalyzerBase _adjustAnalyzer;

    AnalyzerFactory() {}

    public static AnalyzerBase GetSharer(AnalyzerType analyzerType) {
      int kind = AnalyzerOf((int)analyzerType);
      if (kind < 0) throw new ArgumentOutOfRangeException("analyzerType", analyzerType, null);
      if (kind == 0) return null;
      switch (analyzerType) {
        case AnalyzerType.firebase:
          return _firebaseAnalyzer ?? (_firebaseAnalyzer = new AnalyzerFirebase());
        case AnalyzerType.appsflyer:
          return _appsflyerAnalyzer ?? (_appsflyerAnalyzer = new AnalyzerAppsflyer());
        default:
          return _adjustAnalyzer ?? (_adjustAnalyzer = new AnalyzerAdjust());
      }
    }
  }
}
