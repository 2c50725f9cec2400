// The push-message manager as scripts see it: a native manager named by a handle. The scripts'
// actions take one object: a FirebaseMessageData for messages, the token text for tokens; they run
// on the main thread.
using System.Collections.Generic;

public partial class FirebaseMessageManager {
  readonly long handle;

  public FirebaseMessageManager() { handle = CreateManager(); }

  public void SetOnMessageReceiveAction(System.Action<object> action) {
    SetOnMessageReceiveActionOf(
        handle, action == null ? null : (System.Action<long>)(id => action(FirebaseMessageData.Read(id))));
  }

  public void SetOnTokenReceivedAction(System.Action<object> action) {
    SetOnTokenReceivedActionOf(handle, TokenAction(action));
  }

  public void FirebaseSubscribeAsync(string subject) { FirebaseSubscribeAsyncOf(handle, subject); }

  public void UnFirebaseSubscribeAsync(string subject) { UnFirebaseSubscribeAsyncOf(handle, subject); }

  public void FirebaseGetTokenAsync() { FirebaseGetTokenAsyncOf(handle); }

  public void FirebaseGetTokenAsyncReturnToken(System.Action<object> callback) {
    FirebaseGetTokenAsyncReturnTokenOf(handle, TokenAction(callback));
  }

  public void FirebaseDeleteTokenAsync() { FirebaseDeleteTokenAsyncOf(handle); }

  static System.Action<string> TokenAction(System.Action<object> action) {
    return action == null ? null : (System.Action<string>)(token => action(token));
  }
}

// One received push message; each field is null unless the message carries it.
public partial class FirebaseMessageData {
  public string Title;
  public string Body;
  public string ChannelId;
  public string From;
  public System.Uri Link;
  public Dictionary<string, string> Datas;

  FirebaseMessageData() {}

  // The message being delivered under `id`.
  internal static FirebaseMessageData Read(long id) {
    var data = new FirebaseMessageData();
    data.Title = Text(id, 0);
    data.Body = Text(id, 1);
    data.ChannelId = Text(id, 2);
    data.From = Text(id, 3);
    string link = Text(id, 4);
    // A link that is not a URI leaves Link null.
    if (link != null) System.Uri.TryCreate(link, System.UriKind.RelativeOrAbsolute, out data.Link);
    int count = MessageDataCount(id);
    if (count >= 0) {
      data.Datas = new Dictionary<string, string>();
      for (int i = 0; i < count; i++) data.Datas[MessageDataKey(id, i)] = MessageDataValue(id, i);
    }
    return data;
  }

  static string Text(long id, int field) {
    return MessageHas(id, field) ? MessageField(id, field) : null;
  }
}
