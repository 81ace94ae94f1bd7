// The eSocial dismissal reason of a termination cause, in force or not.
#include <gtest/gtest.h>

#include <string>

#include "TestDatabase.h"
#include "payroll/Krolutilrescisaoesocialmotivo.h"
#include "rtl/DateUtils.h"
#include "rtl/Exception.h"

namespace {

using Krolutilrescisaoesocialmotivo::TkrolUtilRescisaoESocialMotivo;

// The check passes quietly when there is nothing to refuse: a cause without a reason, or code 0.
// Only a reason whose dates leave out the given day raises.
TEST(MotivoESocial, RaisesNamingTheReasonAndTheDateWhenNotInForce) {
  krwtest::OpenTestDatabase(krwtest::TestData::SampleData);
  krwtest::TestTransaction tx;
  // In force from 01/01/2018 to 31/12/2023, so the date used below, 01/03/2024, falls after its
  // end.
  tx.Insert("ESOCIALMOTIVODESLIG", {{"MOTIVOESOCIAL", "90"},
                                    {"DESCRMOTIVO", "Encerrado"},
                                    {"DATAINICIAL", rtl::Variant(rtl::EncodeDate(2018, 1, 1))},
                                    {"DATAFINAL", rtl::Variant(rtl::EncodeDate(2023, 12, 31))}});
  tx.Insert("CAUSARESCISAO", {{"CODIGOCAUSA", 90}, {"DESCRCAUSA", "Antiga"}, {"MOTIVOESOCIAL", "90"}});
  tx.Insert("CAUSARESCISAO", {{"CODIGOCAUSA", 91}, {"DESCRCAUSA", "Sem motivo"}});
  const rtl::TDateTime data = rtl::EncodeDate(2024, 3, 1);
  EXPECT_NO_THROW(TkrolUtilRescisaoESocialMotivo::VerificarVigenciaMotivoESocial(2, data));
  EXPECT_NO_THROW(TkrolUtilRescisaoESocialMotivo::VerificarVigenciaMotivoESocial(91, data));
  EXPECT_NO_THROW(TkrolUtilRescisaoESocialMotivo::VerificarVigenciaMotivoESocial(0, data));
  // The final date itself is still in force; the limit is inclusive.
  EXPECT_NO_THROW(
      TkrolUtilRescisaoESocialMotivo::VerificarVigenciaMotivoESocial(90, rtl::EncodeDate(2023, 12, 31)));
  // A try block instead of EXPECT_THROW, because the message is checked too: it must carry the
  // code, the description and the date as dd/mm/yyyy.
  try {
    TkrolUtilRescisaoESocialMotivo::VerificarVigenciaMotivoESocial(90, data);
    ADD_FAILURE() << "accepted a reason out of force";
  } catch (const rtl::Exception& e) {
    EXPECT_EQ(e.Message(),
              "O motivo de desligamento do eSocial 90 - Encerrado não está em vigor em 01/03/2024.");
  }
}

}  // namespace
