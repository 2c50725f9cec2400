// The shell's message strip: SingletonComponent<Toast>.Instance.Show(text, startPosY, endPosY).
public partial class Toast : SingletonComponent<Toast> {
  // Shows `str` as given (shape Arabic text first), sliding from startPosY to endPosY.
  public void Show(string str, float startPosY, float endPosY) {
    ShowText(str, startPosY, endPosY);
  }
}
