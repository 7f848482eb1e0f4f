#pragma once

#include <string>

// One JSON POST, over HTTPS only and with the certificate verified. It never blocks: it gets on when it is polled,
// and destroying it abandons it.
class HttpsPost {
 public:
  // `caFile` replaces the system's authorities unless it is empty.
  HttpsPost(const std::string& url, const std::string& body, const std::string& caFile);
  HttpsPost(const HttpsPost&) = delete;
  ~HttpsPost();

  // True once it has ended, well or not.
  bool Poll();
  bool Succeeded() const { return succeeded_; }
  const std::string& Response() const { return response_; }

 private:
  void* multi_ = nullptr;
  void* easy_ = nullptr;
  struct curl_slist* headers_ = nullptr;
  std::string response_;
  bool ended_ = false, succeeded_ = false;
};
