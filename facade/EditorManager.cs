// The editor's asset loader. The app loads nothing through it; the scripts still call it.
public class EditorManager {
  // None, for any asset type (scene objects, fonts, sprites, text assets, clips, textures...).
  public static T LoadAssetAtPath<T>(string path) where T : class { return null; }

  public static Engine.Object[] LoadAllAssetsAtPath(string path) { return null; }
}
