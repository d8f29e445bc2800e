#include "platform/curl/CurlHttp.h"

#include <curl/curl.h>

namespace zubrel {
CurlHttp::LibraryUse::LibraryUse() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
}
// libcurl counts its starts; the last client to go stops it.
CurlHttp::LibraryUse::~LibraryUse() {
    curl_global_cleanup();
}

CurlHttp::CurlHttp(Config config) : config_(std::move(config)) {
    multi_ = curl_multi_init();
}

CurlHttp::~CurlHttp() {
    for (auto& [easy, t] : transfers_) {
        curl_multi_remove_handle(multi_, easy);
        curl_easy_cleanup(easy);
    }
    curl_multi_cleanup(multi_);
}

std::size_t CurlHttp::onData(char* data, std::size_t size, std::size_t n, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::size_t bytes = size * n;
    if (t->body.size() + bytes > t->limit) {
        t->overflow = true;
        return 0;  // aborts the transfer
    }
    t->body.append(data, bytes);
    return bytes;
}

int CurlHttp::start(const std::string& url, bool post) {
    const int id = nextId_++;
    CURL* easy = curl_easy_init();
    if (!easy || !multi_) {
        if (easy) curl_easy_cleanup(easy);
        failedAtStart_.push_back({id, -1, ""});
        return id;
    }
    auto t = std::make_unique<Transfer>(Transfer{id, "", config_.maxBody});
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!config_.caFile.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, config_.caFile.c_str());
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, config_.timeoutMs);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, config_.timeoutMs);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &CurlHttp::onData);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Zubrel");
    if (post) {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, "");
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, 0L);
    } else {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    }
    if (curl_multi_add_handle(multi_, easy) != CURLM_OK) {
        curl_easy_cleanup(easy);
        failedAtStart_.push_back({id, -1, ""});
        return id;
    }
    transfers_.emplace(easy, std::move(t));
    // Get the connection going now rather than at the next frame.
    int running = 0;
    curl_multi_perform(multi_, &running);
    return id;
}

std::vector<HttpReply> CurlHttp::poll() {
    std::vector<HttpReply> out = std::move(failedAtStart_);
    failedAtStart_.clear();
    if (transfers_.empty()) return out;
    int running = 0;
    curl_multi_perform(multi_, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        CURL* easy = msg->easy_handle;
        const auto it = transfers_.find(easy);
        if (it == transfers_.end()) continue;
        long code = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
        Transfer& t = *it->second;
        const bool ok = msg->data.result == CURLE_OK && !t.overflow && code >= 200 && code < 300;
        // A failure keeps the HTTP code when there was one, so it can be told apart.
        out.push_back(
            {t.id, ok ? 0 : (code > 0 ? static_cast<int>(code) : -1), ok ? std::move(t.body) : ""});
        curl_multi_remove_handle(multi_, easy);
        curl_easy_cleanup(easy);
        transfers_.erase(it);
    }
    return out;
}

}  // namespace zubrel
