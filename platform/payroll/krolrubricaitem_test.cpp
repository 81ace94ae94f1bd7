#include "payroll/Krolrubricaitem.h"

#include <gtest/gtest.h>

namespace {

using Krolrubricaitem::TEventoUtilizado;
using Krolrubricaitem::TRubricaItem;

// Amounts under one name land in one entry and add up; a new name appends an
// entry; the answer is the index of the entry that took the amount.
TEST(RubricaItem, StoresByNameInFirstStoredOrder) {
  TRubricaItem item(66);
  EXPECT_EQ(item.Count(), 0);
  EXPECT_EQ(item.Armazenar("Per. Aquis. A", 12, 300.0, 0), 0);
  EXPECT_EQ(item.Armazenar("Per. Aquis. B", 6, 600.0, 0), 1);
  EXPECT_EQ(item.Armazenar("Per. Aquis. B", 6, 0.0, 0), 1);
  EXPECT_EQ(item.Armazenar("per. aquis. a", 1, 1.0, 0), 2);  // the name is matched exactly
  ASSERT_EQ(item.Count(), 3);
  EXPECT_EQ(item.SubItem(1).NomeSubItem, "Per. Aquis. B");
  EXPECT_DOUBLE_EQ(item.SubItem(1).ReferenciaSubItem, 12);
  EXPECT_DOUBLE_EQ(item.SubItem(1).ValorSubItem, 600.0);
  EXPECT_EQ(item.NumeroRubrica, 66);
}

TEST(RubricaItem, EntryKeepsTheKindOfItsFirstAmountAndOwnsItsEvents) {
  TRubricaItem item(95);
  item.Armazenar("", 0, 10.0, Krolrubricaitem::trDiferenca);
  item.Armazenar("", 0, 5.0, Krolrubricaitem::trEvento);
  EXPECT_EQ(item.SubItem(0).Tipo, Krolrubricaitem::trDiferenca);
  EXPECT_DOUBLE_EQ(item.SubItem(0).ValorSubItem, 15.0);
  auto ev = std::make_unique<TEventoUtilizado>();
  ev->CodigoEvento = 1020;
  item.SubItem(0).AddEventoUtilizado(std::move(ev));
  ASSERT_EQ(item.SubItem(0).CountEventos(), 1);
  EXPECT_EQ(item.SubItem(0).EventoUtilizado(0).CodigoEvento, 1020);
}

}  // namespace
