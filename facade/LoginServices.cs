// The login family as scripts see it: AuthorFactory.GetAuthor(kind), then Authorize(callback);
// the callback receives the provider's kind and an AuthorizedData.
using System;

namespace Script.Platform.Authorize {
  public enum LoginType { none = 0, facebook = 1, apple = 2, huawei = 3, guest = 4, twitter = 5 }

  public class AuthorizedData {
    public int code;
    public string error;
    public string userId;
    public string token;
    public int gender;
    public string name;
    public string icon;

    // Called by the shell with each result, on the thread that has it.
    static void Deliver(Action<LoginType, AuthorizedData> callback, int type, int code,
                        string error, string userId, string token) {
      callback((LoginType)type,
               new AuthorizedData { code = code, error = error, userId = userId, token = token });
    }
  }

  public abstract class AuthorBase {
    public Action<LoginType, AuthorizedData> callback;
    public abstract void Authorize(Action<LoginType, AuthorizedData> callback);
    public abstract void CancelAuthorize();
  }

  // One provider class per login kind; the shell's provider does the work.
  public class AuthorProvider : AuthorBase {
    readonly LoginType type;

    internal AuthorProvider(LoginType type) {
      this.type = type;
    }

    public override void Authorize(Action<LoginType, AuthorizedData> callback) {
      if (!AuthorFactory.AuthorizeWith((int)type, callback)) {
        throw new PlatformNotSupportedException("sign in is not supported on this platform");
      }
    }

    public override void CancelAuthorize() {
      AuthorFactory.CancelWith((int)type);
    }
  }

  public class AuthorFacebook : AuthorProvider {
    internal AuthorFacebook() : base(LoginType.facebook) {}

    // The latest callback is kept, as the shell's provider keeps it for every finish step.
    public override void Authorize(Action<LoginType, AuthorizedData> callback) {
      this.callback = callback;
      base.Authorize(callback);
    }
  }

  public class AuthorIOS : AuthorProvider {
    internal AuthorIOS() : base(LoginType.apple) {}
  }

  public class AuthorHuawei : AuthorProvider {
    internal AuthorHuawei() : base(LoginType.huawei) {}
  }

  public partial class AuthorFactory {
    static AuthorBase huaweiAuthor;
    static AuthorBase facebookAuthor;
    static AuthorBase iOSAuthor;

    AuthorFactory() {}

    public static AuthorBase GetAuthor(LoginType loginType) {
      int kind = AuthorOf((int)loginType);
      if (kind < 0) throw new ArgumentOutOfRangeException("loginType", loginType, null);
      if (kind == 0) return null;
      switch (loginType) {
        case LoginType.facebook:
          return facebookAuthor ?? (facebookAuthor = new AuthorFacebook());
        case LoginType.apple:
          return iOSAuthor ?? (iOSAuthor = new AuthorIOS());
        default:
          return huaweiAuthor ?? (huaweiAuthor = new AuthorHuawei());
      }
    }
  }
}
