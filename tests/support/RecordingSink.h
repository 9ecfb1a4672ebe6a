#pragma once
// A RichTextSink for engine tests: counts the charts shown and keeps the
// text of the last one.
#include <string>

#include "common/ChartDocument.h"

namespace lumora::test {

class RecordingSink : public RichTextSink {
 public:
  explicit RecordingSink(int pointSize = 10) : pointSize_(pointSize) {}
  int FontPointSize() const override { return pointSize_; }
  void Show(const ChartDocument& document) override {
    ++shown;
    last = document.Text();
  }
  int shown = 0;
  std::string last;

 private:
  int pointSize_;
};

}  // namespace lumora::test
