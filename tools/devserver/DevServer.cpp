/*
 * Answers version checks and serves resource files from local folders, with failures that the
 * options ask for. Bind reads the folder manifests, registers the handlers and takes the port;
 * Listen then serves until Stop is called from another thread. A version reply points the client
 * at the newest folder, and content requests are looked up by the version number in their path.
 * Requests may run on several threads, so the failure count and the output share a mutex, while
 * the folders and versions are set in Bind and just read afterwards.
 */
#include "tools/devserver/DevServer.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <thread>
#include <utility>

#include "platform/storage/PathUtil.h"

namespace devserver {
namespace {

constexpr const char* kHost = "127.0.0.1";
constexpr const char* kVersionPath = "/player/account/checkVersion";
constexpr const char* kContentPattern = R"(/cdn/res\.(\d+)/(.+))";
constexpr size_t kMaxRequestBody = 1 << 20;
constexpr time_t kKeepAliveSeconds = 1;
constexpr size_t kChunkBytes = 64 * 1024;

// What became of the body being sent on this thread, when it was not sent whole; the server's
// logger runs on the thread that answered the request, right after the answer.
thread_local std::string cut_body;

// Whether the request line was read as HTTP: a method of the protocol and a target.
bool IsReadable(const httplib::Request& request) {
  static const std::set<std::string> kMethods = {"GET",     "HEAD",    "POST",  "PUT",  "DELETE",
                                                 "OPTIONS", "CONNECT", "TRACE", "PATCH"};
  return kMethods.contains(request.method) && !request.path.empty();
}

std::string BytesSent(size_t sent, size_t size) {
  return std::to_string(sent) + " of " + std::to_string(size) + " bytes";
}

// Sends `bytes` in chunks, the connection closed after `limit` of them. A client that goes away
// mid-body is noted for the log.
httplib::ContentProvider BodyOf(std::shared_ptr<const std::string> bytes, size_t limit) {
  // The library calls this again with the number of bytes already sent until the announced size is
  // reached; returning false ends the connection. The lambda holds a share of the bytes, so they
  // live as long as the sending does.
  return [bytes, limit](size_t offset, size_t, httplib::DataSink& sink) {
    if (offset >= limit) {
      cut_body = "connection dropped on purpose after " + BytesSent(offset, bytes->size());
      return false;
    }
    // A 150000-byte file cut at 75000 goes out as 65536 and then 9464 bytes; the next call finds
    // offset 75000 at the limit and drops the connection.
    size_t end = std::min(offset + kChunkBytes, limit);
    if (!sink.write(bytes->data() + offset, end - offset)) {
      cut_body = "the client closed the connection after " + BytesSent(offset, bytes->size());
      return false;
    }
    return true;
  };
}

bool ReadWholeFile(const std::string& path, std::string& bytes) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  bytes.assign(std::istreambuf_iterator<char>(file), {});
  return !file.bad();
}

// A JSON text member of the request, or `fallback`.
std::string RequestMember(const nlohmann::json& body, const char* name,
                          const std::string& fallback) {
  // Text that failed to parse is not an object, so it ends in the fallback like a missing member
  // or one that is not a string.
  auto it = body.is_object() ? body.find(name) : body.end();
  return it != body.end() && it->is_string() ? it->get<std::string>() : fallback;
}

}  // namespace

DevServer::DevServer(DevServerOptions options) : options_(std::move(options)) {}

bool DevServer::AddFolder(const std::string& folder, int& res_version, std::string& error) {
  std::string text;
  std::string manifest_path = engine::JoinPath(folder, "version.txt");
  if (!ReadWholeFile(manifest_path, text)) {
    error = "cannot read " + manifest_path;
    return false;
  }
  // With exceptions off, bad JSON gives a discarded value, which the is_object test below refuses.
  // contains has to come before operator[], which would insert a missing member.
  nlohmann::json manifest = nlohmann::json::parse(text, nullptr, false);
  if (!manifest.is_object() || !manifest.contains("resVersion") ||
      !manifest["resVersion"].is_number_integer()) {
    error = manifest_path + " is not a manifest with an integer resVersion";
    return false;
  }
  res_version = manifest["resVersion"].get<int>();
  // A later folder does not replace an app version already set, so Bind has to add the packed
  // folder before the newer one.
  if (packed_app_version_.empty()) {
    packed_app_version_ = RequestMember(manifest, "appVersion", "1.0.0");
  }
  folders_[res_version] = folder;
  return true;
}

bool DevServer::Bind(std::string& error) {
  if (!AddFolder(options_.resources, cdn_version_, error)) return false;
  if (!options_.newer.empty()) {
    int packed_version = cdn_version_;
    // This overwrites cdn_version_, hence the copy above. With packed version 3 and newer 5,
    // replies name res.5 while /cdn/res.3/ is still served.
    if (!AddFolder(options_.newer, cdn_version_, error)) return false;
    if (cdn_version_ <= packed_version) {
      error = "--newer needs a higher resVersion than " + std::to_string(packed_version);
      return false;
    }
  }

  // SO_REUSEADDR only: unlike the library's default (which adds SO_REUSEPORT), a port that another
  // server holds is refused rather than shared.
  server_.set_socket_options([](socket_t sock) {
    int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
  });
  server_.set_payload_max_length(kMaxRequestBody);
  // An idle connection holds a worker thread until this time runs out, so it is kept short.
  server_.set_keep_alive_timeout(kKeepAliveSeconds);
  server_.Post(kVersionPath, [this](const auto& request, auto& response) {
    HandleCheckVersion(request, response);
  });
  server_.Get(kContentPattern,
              [this](const auto& request, auto& response) { HandleContent(request, response); });
  server_.set_logger([this](const httplib::Request& request, const httplib::Response& response) {
    LogAnswer(request, response);
  });

  // Binding is separate from serving so that port() is known before Listen, also when the system
  // picked the port. Both ways of binding give -1 on failure.
  port_ = options_.port == 0 ? server_.bind_to_any_port(kHost)
                             : (server_.bind_to_port(kHost, options_.port) ? options_.port : -1);
  if (port_ < 0)
    error = "cannot listen on " + std::string(kHost) + ":" + std::to_string(options_.port);
  return port_ >= 0;
}

bool DevServer::Listen() {
  bool served = server_.listen_after_bind();
  // Set after a failed start too; otherwise Stop would wait for a server that is not going to run.
  listen_ended_ = true;
  return served;
}

// Listen must have been called, or be about to be called, on another thread: without it neither
// condition changes and the loop does not end.
void DevServer::Stop() {
  while (!server_.is_running() && !listen_ended_)
    std::this_thread::yield();  // see Listen()
  server_.stop();
}

void DevServer::HandleCheckVersion(const httplib::Request& request, httplib::Response& response) {
  // The error status wins when both modes are on.
  if (options_.error_status) {
    response.status = 500;
    response.set_content("version service failed", "text/plain");
  } else if (options_.malformed) {
    response.set_content("<html>this is not JSON", "text/html");
  } else {
    response.set_content(VersionReply(request.body).dump(), "application/json");
  }
}

nlohmann::json DevServer::VersionReply(const std::string& request_body) const {
  nlohmann::json body = nlohmann::json::parse(request_body, nullptr, false);
  // Echoing the caller's own version tells it that the app is up to date. A body without a version
  // gets the packed one.
  std::string caller_version = RequestMember(body, "version", packed_app_version_);
  std::string base = "http://" + std::string(kHost) + ":" + std::to_string(port_);

  std::string version = caller_version;
  nlohmann::json store_url = nullptr;
  if (options_.store_url) {
    version = options_.store_version.empty() ? caller_version + ".1" : options_.store_version;
    store_url = *options_.store_url;
  }
  nlohmann::json ban_device_id = nullptr;
  if (options_.ban_device_id) ban_device_id = *options_.ban_device_id;

  // The JSON library makes an object of a brace list whose elements are all pairs starting with a
  // string; an element of another shape would turn that level into an array.
  return {{"data",
           {{"version", version},
            {"appUpdateUrl", store_url},
            {"redirectUrl", base},
            {"resourceCdnUrl", base + "/cdn/res." + std::to_string(cdn_version_)},
            {"enableCollectLog", options_.enable_log},
            {"extendedData",
             {{"isBan", options_.ban_device_id.has_value()}, {"banDeviceId", ban_device_id}}}}}};
}

void DevServer::HandleContent(const httplib::Request& request, httplib::Response& response) {
  int version = -1;
  std::string digits = request.matches[1].str();
  // Digits too large for an int leave version at -1 for the lookup.
  std::from_chars(digits.data(), digits.data() + digits.size(), version);
  auto folder = folders_.find(version);
  std::string name = request.matches[2].str();
  std::string bytes;
  // The order matters: the folder must exist before folder->second is read, and the name, which
  // the pattern lets contain slashes, is tested before it becomes part of a path.
  if (folder == folders_.end() || !engine::IsPlainFileName(name) ||
      !ReadWholeFile(engine::JoinPath(folder->second, name), bytes)) {
    response.status = 404;
    response.set_content("no such file: " + name, "text/plain");
    return;
  }
  // Asked after the file was read, so a request that ends in 404 does not use up one of the
  // planned failures.
  bool fail = TakeFailure(name);
  if (!fail || options_.drop) {
    auto body = std::make_shared<const std::string>(std::move(bytes));
    // The full size is still announced below, so the client can tell that a body cut at half is
    // incomplete.
    size_t limit = fail ? body->size() / 2 : body->size();
    response.set_content_provider(body->size(), "application/octet-stream", BodyOf(body, limit));
  } else {
    response.status = 500;
    response.set_content("failing " + name + " on purpose", "text/plain");
  }
}

bool DevServer::TakeFailure(const std::string& name) {
  // Test and count happen under one lock, so parallel requests cannot exceed the limit. With
  // fail_times 2, the first two requests for the file fail and the third is served.
  std::lock_guard lock(mutex_);
  if (name != options_.fail_name || failures_ >= options_.fail_times) return false;
  ++failures_;
  return true;
}

void DevServer::LogAnswer(const httplib::Request& request, const httplib::Response& response) {
  // Taking the note also clears it, since the thread may answer other requests later and would log
  // the old cut again.
  std::string cut = std::exchange(cut_body, {});
  if (!IsReadable(request)) {
    Log("a request that cannot be read as HTTP" +
        (request.method.empty() ? "" : " (it starts \"" + request.method + "\")") + " -> " +
        std::to_string(response.status));
  } else if (!cut.empty()) {
    Log(request.method + " " + request.path + " -> cut short: " + cut);
  } else {
    Log(request.method + " " + request.path + " -> " + std::to_string(response.status));
  }
}

void DevServer::Log(const std::string& line) {
  // The mutex is not recursive, so a caller must not hold it here.
  std::lock_guard lock(mutex_);
  std::printf("devserver: %s\n", line.c_str());
  // Output to a pipe or file is buffered in blocks; the flush makes each line visible at once.
  std::fflush(stdout);
}

}  // namespace devserver
