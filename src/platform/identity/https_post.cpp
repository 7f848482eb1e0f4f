/*
 * Drives one libcurl transfer through a multi handle, so that the caller can move it on in small
 * steps. The constructor sets everything up and adds the transfer, Poll performs it and records
 * the outcome, and the destructor takes it apart at whatever stage it is.
 */
#include "platform/identity/https_post.h"

#include <curl/curl.h>

#include "engine/system/log.h"

namespace {

std::size_t Append(const char* data, std::size_t, std::size_t size, void* target) {
  constexpr std::size_t kLongestResponse = 64 * 1024;
  auto& response = *static_cast<std::string*>(target);
  // Returning less than was offered makes libcurl end the transfer as failed, so a response above
  // 65,536 bytes is refused, not cut.
  if (response.size() + size > kLongestResponse) return 0;
  response.append(data, size);
  return size;
}

}  // namespace

HttpsPost::HttpsPost(const std::string& url, const std::string& body, const std::string& caFile)
    : multi_(curl_multi_init()),
      easy_(curl_easy_init()),
      headers_(curl_slist_append(nullptr, "Content-Type: application/json")) {
  ended_ = !multi_ || !easy_;
  if (ended_) return;
  curl_easy_setopt(easy_, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "https");
  curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!caFile.empty()) curl_easy_setopt(easy_, CURLOPT_CAINFO, caFile.c_str());
  curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, headers_);
  // libcurl copies the body here, but not the header list, which must live until the transfer is
  // over.
  curl_easy_setopt(easy_, CURLOPT_COPYPOSTFIELDS, body.c_str());
  curl_easy_setopt(easy_, CURLOPT_FAILONERROR, 1L);
  curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, Append);
  curl_easy_setopt(easy_, CURLOPT_WRITEDATA, &response_);
  // Or abandoning the request would wait for a name lookup that hangs.
  curl_easy_setopt(easy_, CURLOPT_QUICK_EXIT, 1L);
  ended_ = curl_multi_add_handle(multi_, easy_) != CURLM_OK;
}

HttpsPost::~HttpsPost() {
  curl_multi_remove_handle(multi_, easy_);
  curl_easy_cleanup(easy_);
  curl_multi_cleanup(multi_);
  curl_slist_free_all(headers_);
}

bool HttpsPost::Poll() {
  if (ended_) return true;
  int count = 0;
  // No running transfer left means it has ended; the message read next tells whether it went well.
  ended_ = curl_multi_perform(multi_, &count) != CURLM_OK || count == 0;
  if (const CURLMsg* message = curl_multi_info_read(multi_, &count)) {
    succeeded_ = message->data.result == CURLE_OK;
    if (!succeeded_) Log::Warning("a request failed: {}", curl_easy_strerror(message->data.result));
  }
  return ended_;
}
