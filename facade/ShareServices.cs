// The sharing family as scripts see it: SharerFactory.GetSharer(kind), then Share(data, callback);
// the callback receives a SharedData.
using System;

namespace Script.Platform.Share {
  public enum SharerType { none = 0, facebook = 1, twitter = 2 }

  public class ShareData {
    public string url;
  }

  public class SharedData {
    public int code;

    // Called by the shell with each result.
    static void Deliver(Action<SharedData> callback, int code) {
      callback(new SharedData { code = code });
    }
  }

  public abstract class SharerBase {
    public Action<SharedData> callback;
    public abstract void Share(ShareData data, Action<SharedData> callback);
  }

  public class SharerProvider : SharerBase {
    readonly SharerType type;

    internal SharerProvider(SharerType type) {
      this.type = type;
    }

    public override void Share(ShareData data, Action<SharedData> callback) {
      string url = data == null ? null : data.url;
      if (!SharerFactory.ShareWith((int)type, url ?? "", url != null, callback)) {
        throw new UriFormatException("Invalid URI: The format of the URI could not be determined.");
      }
    }
  }

  public class SharerFacebook : SharerProvider {
    internal SharerFacebook() : base(SharerType.facebook) {}

    // The latest callback is kept, as the shell's sharer keeps it for the result.
    public override void Share(ShareData data, Action<SharedData> callback) {
      this.callback = callback;
      base.Share(data, callback);
    }
  }

  public class SharerTwitter : SharerProvider {
    internal SharerTwitter() : base(SharerType.twitter) {}
  }

  public partial class SharerFactory {
    static SharerBase _facebookSharer;
    static SharerBase _twitterSharer;

    SharerFactory() {}

    public static SharerBase GetSharer(SharerType sharerType) {
      int kind = SharerOf((int)sharerType);
      if (kind < 0) throw new ArgumentOutOfRangeException("sharerType", sharerType, null);
      if (kind == 0) return null;
      if (sharerType == SharerType.facebook) {
        return _facebookSharer ?? (_facebookSharer = new SharerFacebook());
      }
      return _twitterSharer ?? (_twitterSharer = new SharerTwitter());
    }
  }
}
