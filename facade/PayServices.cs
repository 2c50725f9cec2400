// The purchase family as scripts see it: PayerFactory.GetPayer(callback) for the channel's payer,
// Init with the product id lists and Pay by product id; every result arrives as a PayedData
// through the callback given to the factory.
using System;
using System.Collections.Generic;
using System.Text;

namespace Script.Platform.Pay {
  public class PayedData {
    public int code;
    public string error;
    public string buyerId;
    public string transactionId;
    public string productId;
    public string receipt;
    public string purchaseToken;
    public string signature;

    // Called by the shell with each result.
    static void Deliver(Action<PayedData> callback, int code, string error, string transactionId,
                        string productId, string receipt, string purchaseToken, string signature) {
      callback(new PayedData { code = code, error = error, transactionId = transactionId,
                               productId = productId, receipt = receipt,
                               purchaseToken = purchaseToken, signature = signature });
    }
  }

  public abstract class PayerBase {
    public abstract void Init(List<string>[] allProductIds);
    public abstract void Pay(string productId, Action<PayedData> callback);
  }

  public class PayerIAP : PayerBase {
    internal PayerIAP() {}

    public override void Init(List<string>[] allProductIds) {
      PayerFactory.InitPayer(IdsJson(allProductIds));
    }

    // The callback is not used: results go to the one given to the factory.
    public override void Pay(string productId, Action<PayedData> callback) {
      PayerFactory.PayWith(productId ?? "");
    }

    static string IdsJson(List<string>[] lists) {
      if (lists == null) return "";
      var text = new StringBuilder("[");
      for (int i = 0; i < lists.Length; i++) {
        if (i > 0) text.Append(',');
        if (lists[i] == null) {
          text.Append("null");
          continue;
        }
        text.Append('[');
        for (int j = 0; j < lists[i].Count; j++) {
          if (j > 0) text.Append(',');
          Quote(text, lists[i][j]);
        }
        text.Append(']');
      }
      return text.Append(']').ToString();
    }

    static void Quote(StringBuilder text, string value) {
      if (value == null) {
        text.Append("null");
        return;
      }
      text.Append('"');
      foreach (char c in value) {
        if (c == '"' || c == '\\') {
          text.Append('\\').Append(c);
        } else if (c < ' ') {
          text.Append("\\u").Append(((int)c).ToString("x4"));
        } else {
          text.Append(c);
        }
      }
      text.Append('"');
    }
  }

  // The Huawei channel: nothing happens.
  public class PayerHuawei : PayerBase {
    internal PayerHuawei() {}
    public override void Init(List<string>[] allProductIds) {}
    public override void Pay(string productId, Action<PayedData> callback) {}
  }

  public partial class PayerFactory {
    static PayerBase _iapPayer;
    static PayerBase _huaweiPayer;

    PayerFactory() {}

    public static PayerBase GetPayer() {
      return Chosen(ChoosePayer());
    }

    public static PayerBase GetPayer(Action<PayedData> callback) {
      return Chosen(ChoosePayerStoring(callback));
    }

    static PayerBase Chosen(int kind) {
      if (kind < 0) throw new ArgumentOutOfRangeException("packageId", App.Instance.packageId, null);
      if (App.Instance.packageId == "kovintrelHuawei") {
        return _huaweiPayer ?? (_huaweiPayer = new PayerHuawei());
      }
      return _iapPayer ?? (_iapPayer = new PayerIAP());
    }
  }
}
