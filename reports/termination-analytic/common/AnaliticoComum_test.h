#pragma once
// Shared fixture and helpers of the analytic termination statements' tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RunReport.h"
#include "TestDatabase.h"

// Runs a statement on the sample's first terminations (company 1's real 5,
// simulated 4 and reinstated 2, company 2's teacher 2) unless `p` selects
// contracts or a batch; the sample's later terminations (contract 25 on)
// stay out.
krwhost::RunResult RodarAnalitico(const std::string& entrega, const krwtest::ParamValues& p = {});

// The averages block of the real termination of contract 5 with an overtime
// average: how many average headings printed and the "Original" totals.
struct MediasImpressas {
  int Cabecalhos = 0;
  std::vector<std::string> Originais;
};
MediasImpressas MediasDaRescisaoReal(const std::string& entrega);

// Parameter: the deliverable's name.
class AnaliticoComum : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }
};
