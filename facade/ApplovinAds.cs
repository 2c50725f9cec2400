// The rewarded-video wrapper as scripts see it: a native wrapper named by a handle. The request
// records stay script objects; each request hands the native side the record's unit and a raiser
// that reads the record's callBack when the SDK's event arrives, on the SDK's thread.
public partial class ApplovinAds {
  readonly long handle;

  public ApplovinAds(string sdkKey, string firstAd, string userId) {
    handle = CreateAds(sdkKey, firstAd, userId);
  }

  public bool HasAdReady(PlayAdData playAdData) {
    return HasAdReadyOf(handle, playAdData.placementId_rewardvideo_all, playAdData.Raiser);
  }

  public void LoadVideo(PlayAdData playAdData) {
    LoadVideoOf(handle, playAdData.placementId_rewardvideo_all, playAdData.Raiser);
  }

  public void PlayAdVideoData(PlayAdData playAdData) {
    PlayAdVideoDataOf(handle, playAdData.placementId_rewardvideo_all, playAdData.Raiser);
  }

  public void ShowAdVideoData(PlayAdData playAdData) {
    ShowAdVideoDataOf(handle, playAdData.placementId_rewardvideo_all, playAdData.Raiser);
  }

  public void CloseVideo(string adUnitIdentifier) { CloseVideoOf(handle, adUnitIdentifier); }

  public class PlayAdData {
    public string placementId_rewardvideo_all;
    public CallBack callBack;

    System.Action<int> raiser;

    internal System.Action<int> Raiser {
      get {
        if (raiser == null) raiser = Raise;
        return raiser;
      }
    }

    // Raises the action at `index` (declaration order) of the callBack set now, when there is one.
    void Raise(int index) {
      CallBack actions = callBack;
      System.Action action = actions == null ? null : actions.At(index);
      if (action != null) action();
    }
  }

  public class CallBack {
    public System.Action OnAdLoad;
    public System.Action OnAdLoadFail;
    public System.Action OnAdVideoStartEvent;
    public System.Action OnAdVideoEndEvent;
    public System.Action OnAdVideoPlayFail;
    public System.Action OnAdClick;
    public System.Action OnReward;
    public System.Action OnAdVideoClosedEvent;
    public System.Action StartLoadingADSource;
    public System.Action FinishLoadingADSource;
    public System.Action FailToLoadADSource;
    public System.Action StartBiddingADSource;
    public System.Action FinishBiddingADSource;
    public System.Action FailBiddingADSource;

    internal System.Action At(int index) {
      switch (index) {
        case 0: return OnAdLoad;
        case 1: return OnAdLoadFail;
        case 2: return OnAdVideoStartEvent;
        case 3: return OnAdVideoEndEvent;
        case 4: return OnAdVideoPlayFail;
        case 5: return OnAdClick;
        case 6: return OnReward;
        case 7: return OnAdVideoClosedEvent;
        case 8: return StartLoadingADSource;
        case 9: return FinishLoadingADSource;
        case 10: return FailToLoadADSource;
        case 11: return StartBiddingADSource;
        case 12: return FinishBiddingADSource;
        case 13: return FailBiddingADSource;
        default: return null;
      }
    }
  }
}
