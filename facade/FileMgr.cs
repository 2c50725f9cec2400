using System;
using System.IO;

namespace Vexa.Core {
  // Whole-file operations for the scripts; they block the calling thread.
  public static class FileMgr {
    // Whether a file (not a folder) exists at the path; false for an empty or invalid path.
    public static bool HasFile(string path) { return File.Exists(path); }

    // Deletes the file at the path, then the folder at the path with everything in it. A missing
    // path is not an error; other failures reach the caller.
    public static void Delete(string path) {
      if (File.Exists(path)) File.Delete(path);
      if (Directory.Exists(path)) Directory.Delete(path, true);
    }

    // The whole contents of the file; on failure the exception is logged and the result is null.
    public static byte[] FileToByte(string fileUrl) {
      try {
        using (FileStream stream = new FileStream(fileUrl, FileMode.Open, FileAccess.Read)) {
          byte[] bytes = new byte[stream.Length];
          int read = 0;
          while (read < bytes.Length) {
            int got = stream.Read(bytes, read, bytes.Length - read);
            if (got == 0) throw new EndOfStreamException(fileUrl + " shrank while read");
            read += got;
          }
          return bytes;
        }
      } catch (Exception e) {
        Engine.Debug.LogException(e.ToString());
        return null;
      }
    }

    // Creates or empties the file and writes all bytes; on failure (no bytes given included) the
    // exception is logged and the result is false.
    public static bool ByteToFile(byte[] byteArray, string fileName) {
      try {
        if (byteArray == null) throw new ArgumentNullException("byteArray");
        using (FileStream stream = new FileStream(fileName, FileMode.Create, FileAccess.Write))
          stream.Write(byteArray, 0, byteArray.Length);
        return true;
      } catch (Exception e) {
        Engine.Debug.LogException(e.ToString());
        return false;
      }
    }
  }
}
