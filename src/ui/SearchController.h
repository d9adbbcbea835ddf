#pragma once
#include <QObject>
#include <string>

#include "reference/TreeSearch.h"

namespace qv {

class PlayForm;
struct Program;

// The search box: the next node whose text holds the words, from the current one on.
class SearchController final : public QObject {
    Q_OBJECT
public:
    SearchController(PlayForm& form, Program& program);
    void Search(const std::string& text);

private:
    PlayForm& form_;
    Program& program_;
    TreeSearch search_;
};

}  // namespace qv
