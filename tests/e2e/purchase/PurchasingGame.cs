// A game that buys one product once the store has had half a second to set up, and quits with
// the purchase's outcome in the log.
using System.Collections.Generic;
using Script.Platform.Pay;
using Vexa.Core;

namespace HotScript {
  public static class Program {
    public static void RunGame() {
      PayerBase payer = PayerFactory.GetPayer(OnPayed);
      payer.Init(new List<string>[] { new List<string> { "gem_1" } });
      Loom.QueueOnMainThread(() => payer.Pay("gem_1", null), 0.5f);
    }

    static void OnPayed(PayedData data) {
      Engine.Debug.Log("HotScript: purchase " + data.code + " " + data.error);
      Engine.Application.Quit();
    }
  }
}
