// The two web-view components as scripts see them: thin wrappers over their scene object's
// instance id, made by the shell when it hands a component to a script. A wrapper whose component
// is gone does nothing and reads progress 0.
using System.Collections;

public partial class WebViewConfig {
  readonly long objectId;

  WebViewConfig(long objectId) { this.objectId = objectId; }

  internal static WebViewConfig FromObjectId(long objectId) { return new WebViewConfig(objectId); }

  public void InitConfig() { InitConfigOf(objectId); }

  // The page-loading routine: it starts at its first step and ends once the page is asked for.
  public IEnumerator LoadUrl(string headWebUrl) {
    long routine = StartLoadUrlOf(objectId, headWebUrl);
    while (IsLoading(routine)) yield return null;
  }

  public void Reload() { ReloadOf(objectId); }

  public void Close() { CloseOf(objectId); }

  public int GetProgress() { return GetProgressOf(objectId); }
}

namespace HotScript {
  public partial class WebViewWithTwitter {
    readonly long objectId;

    WebViewWithTwitter(long objectId) { this.objectId = objectId; }

    internal static WebViewWithTwitter FromObjectId(long objectId) {
      return new WebViewWithTwitter(objectId);
    }

    public void Init(string callbackURL, System.Action<string> parseCallbackUrl) {
      InitOf(objectId, callbackURL, parseCallbackUrl);
    }

    public void LoadUrl(string url) { LoadUrlOf(objectId, url); }

    public void Reload() { ReloadOf(objectId); }

    public void Close() { CloseOf(objectId); }

    public int GetProgress() { return GetProgressOf(objectId); }
  }
}
