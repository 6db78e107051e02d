#include "Faults.h"

#include <chrono>
#include <limits>
#include <set>
#include <stdexcept>

namespace {

constexpr std::size_t kMaxBody = 64u << 20;

int integer(const Json &request, const char *key, int minimum) {
  const Json &value = request.at(key);
  if (!value.is_number_integer() || value.get<long long>() < minimum ||
      value.get<long long>() > std::numeric_limits<int>::max())
    throw std::invalid_argument(std::string("\"") + key + "\" must be an integer of at least " +
                                std::to_string(minimum));
  return value.get<int>();
}

Fault parse(const Json &request) {
  static const std::set<std::string> known = {"path",   "delay_ms",    "status",
                                              "body",   "body_repeat", "close"};
  for (const auto &member : request.items())
    if (!known.contains(member.key()))
      throw std::invalid_argument("unknown member \"" + member.key() + "\"");

  Fault fault;
  if (request.contains("delay_ms"))
    fault.delayMs = integer(request, "delay_ms", 0);
  if (request.contains("status")) {
    fault.status = integer(request, "status", 100);
    if (*fault.status > 599)
      throw std::invalid_argument("\"status\" must be an HTTP status");
  }
  if (request.contains("body")) {
    if (!request["body"].is_string())
      throw std::invalid_argument("\"body\" must be text");
    const auto piece = request["body"].get<std::string>();
    const int repeat = request.contains("body_repeat") ? integer(request, "body_repeat", 1) : 1;
    if (piece.size() * repeat > kMaxBody)
      throw std::invalid_argument("a fault's body may hold at most 64 MB");
    fault.body.emplace();
    fault.body->reserve(piece.size() * repeat);
    for (int i = 0; i < repeat; ++i)
      fault.body->append(piece);
  } else if (request.contains("body_repeat")) {
    throw std::invalid_argument("\"body_repeat\" needs a \"body\"");
  }
  if (request.contains("close")) {
    if (!request["close"].is_boolean())
      throw std::invalid_argument("\"close\" must be true or false");
    fault.close = request["close"].get<bool>();
  }
  return fault;
}

// An answer cut off after half of what its headers announce.
void writeTruncated(httplib::Response &res, std::string whole) {
  if (whole.empty())
    whole = R"({"status":"success","message":"this answer is cut off before its end"})";
  const std::size_t half = whole.size() / 2;
  // This library version leaves the length of a provided body unannounced; announce it so
  // the client knows the answer is cut short.
  res.set_header("Content-Length", std::to_string(whole.size()));
  res.set_content_provider(
      whole.size(), kJsonContentType,
      [whole = std::move(whole), half](std::size_t offset, std::size_t, httplib::DataSink &sink) {
        // Returning false makes the server drop the connection.
        return offset == 0 && half > 0 && sink.write(whole.data(), half);
      });
}

} // namespace

void Faults::set(const Json &request) {
  if (!request.is_object() || !request.contains("path") || !request["path"].is_string() ||
      !request["path"].get<std::string>().starts_with('/'))
    throw std::invalid_argument("a fault needs a \"path\" beginning with \"/\"");
  Fault fault = parse(request);
  std::lock_guard lock(mutex_);
  faults_[request["path"].get<std::string>()] = std::move(fault);
}

void Faults::clear() {
  std::lock_guard lock(mutex_);
  faults_.clear();
  ++generation_;
  wake_.notify_all();
}

void Faults::stop() {
  std::lock_guard lock(mutex_);
  stopped_ = true;
  wake_.notify_all();
}

bool Faults::wait(int delayMs) {
  std::unique_lock lock(mutex_);
  const unsigned generation = generation_;
  return !wake_.wait_for(lock, std::chrono::milliseconds(delayMs),
                         [&] { return stopped_ || generation_ != generation; });
}

bool Faults::apply(const std::string &path, httplib::Response &res) {
  Fault fault;
  {
    std::lock_guard lock(mutex_);
    auto found = faults_.find(path);
    if (found == faults_.end())
      return false;
    fault = found->second;
  }
  if (fault.delayMs > 0 && !wait(fault.delayMs))
    return false;
  if (!fault.replacesAnswer())
    return false;
  res.status = fault.status.value_or(200);
  if (fault.close)
    writeTruncated(res, fault.body.value_or(std::string()));
  else
    res.set_content(fault.body.value_or(std::string()), kJsonContentType);
  return true;
}
