/*
 * Checks how a table's fields report their type, convert stored values on reading and convert
 * assigned values on writing. The fixture fills a two-row table, one row of values and one of
 * NULLs, and opens it on the first row. Reads use the current row directly, while writes go
 * through Edit, a setter and Post, with Cancel ending an edit whose setter threw.
 */
#include "DatabaseFixture.h"
#include "platform/DatabaseError.h"
#include "platform/Table.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

class FieldTest : public TDatabaseTest {
 protected:
  void SetUp() override {
    TDatabaseTest::SetUp();
    // Both rows must exist before Open. The first gets ID 1 and holds the values, and the second
    // holds NULL in each column but ID.
    RunSql(Dictionary(),
           "CREATE TABLE Typy (ID INTEGER PRIMARY KEY AUTOINCREMENT, N INTEGER, B BOOLEAN, T TEXT, R REAL, D DATE);"
           "INSERT INTO Typy (N, B, T, R, D) VALUES (7, 1, 'abc', 2.5, '2024-01-31');"
           "INSERT INTO Typy (N, B, T, R, D) VALUES (NULL, NULL, NULL, NULL, NULL);");
    table.SetDatabaseName(kAlias);
    // The SQL above creates Typy without a suffix, so Open has to resolve "Typy.DB" to that table.
    table.SetTableName("Typy.DB");
    table.Open();
  }

  TTable table{session};
};

// One assignment to try: Column receives Assigned, and after Post the field must return ReadBack.
struct TSetCase {
  const char* Column;
  TVariant Assigned;
  std::optional<TVariant> ReadBack;  // nullopt: setting must throw
};

}  // namespace

TEST_F(FieldTest, TypesFollowTheDeclaredColumnTypes) {
  EXPECT_EQ(table.FieldByName("ID").DataType(), TFieldType::AutoIncrement);
  EXPECT_EQ(table.FieldByName("N").DataType(), TFieldType::Integer);
  EXPECT_EQ(table.FieldByName("B").DataType(), TFieldType::Boolean);
  EXPECT_EQ(table.FieldByName("T").DataType(), TFieldType::Text);
  EXPECT_EQ(table.FieldByName("R").DataType(), TFieldType::Float);
  EXPECT_EQ(table.FieldByName("D").DataType(), TFieldType::Date);
  // The row was written with a plain 1 and a plain string. The declared types BOOLEAN and DATE
  // turn them into true and a date.
  EXPECT_EQ(table.FieldByName("B").Value(), TVariant(true));
  EXPECT_EQ(table.FieldByName("D").Value(), TVariant(TDate::FromYmd(2024, 1, 31)));
}

TEST_F(FieldTest, NullReadsAsZeroFalseAndEmpty) {
  // Moves to the second row, the one with NULLs. ID is left out of the loop because the key has a
  // value there too.
  table.Last();
  for (const char* column : {"N", "B", "T", "R", "D"}) {
    SCOPED_TRACE(column);
    TField& field = table.FieldByName(column);
    EXPECT_TRUE(field.IsNull());
    EXPECT_EQ(field.AsInteger(), 0);
    EXPECT_FALSE(field.AsBoolean());
    EXPECT_EQ(field.AsString(), "");
    EXPECT_EQ(field.AsFloat(), 0.0);
    EXPECT_TRUE(field.Value().IsNull());
    EXPECT_THROW(field.AsDate(), EDatabaseError);
  }
}

TEST_F(FieldTest, ReadsConvertStrictly) {
  EXPECT_THROW(table.FieldByName("T").AsInteger(), EDatabaseError);  // "abc"
  EXPECT_THROW(table.FieldByName("T").AsFloat(), EDatabaseError);
  EXPECT_THROW(table.FieldByName("T").AsBoolean(), EDatabaseError);
  // A fraction makes the integer read throw instead of rounding to 2 or 3.
  EXPECT_THROW(table.FieldByName("R").AsInteger(), EDatabaseError);  // 2.5
  EXPECT_THROW(table.FieldByName("N").AsDate(), EDatabaseError);
  EXPECT_EQ(table.FieldByName("N").AsString(), "7");
  EXPECT_EQ(table.FieldByName("B").AsString(), "True");
  EXPECT_EQ(table.FieldByName("R").AsString(), "2.5");
  EXPECT_EQ(table.FieldByName("D").AsString(), "2024-01-31");
}

TEST_F(FieldTest, SettersConvertToTheColumnTypeAndReadBack) {
  const TDate day = TDate::FromYmd(2023, 12, 24);
  // Conversions succeed only without loss: N takes 8.0 as 8 but rejects 2.5. The string with a NUL
  // byte is given its length of 4, since construction from a bare literal would stop at the NUL.
  const std::vector<TSetCase> cases = {
      {"N", TVariant(42), TVariant(42)},
      {"N", TVariant("42"), TVariant(42)},
      {"N", TVariant(8.0), TVariant(8)},
      {"N", TVariant(true), TVariant(1)},
      {"N", TVariant("abc"), std::nullopt},
      {"N", TVariant(2.5), std::nullopt},
      {"N", TVariant(day), std::nullopt},
      {"B", TVariant(false), TVariant(false)},
      {"B", TVariant("True"), TVariant(true)},
      {"B", TVariant(5), TVariant(true)},
      {"B", TVariant("maybe"), std::nullopt},
      {"T", TVariant("10"), TVariant("10")},
      {"T", TVariant(2.5), TVariant("2.5")},
      {"T", TVariant(8.0), TVariant("8")},
      {"T", TVariant(-1), TVariant("-1")},
      {"T", TVariant(true), TVariant("True")},
      {"T", TVariant(std::string("\"'\0x", 4)), TVariant(std::string("\"'\0x", 4))},
      {"R", TVariant("2.5"), TVariant(2.5)},
      {"R", TVariant(3), TVariant(3.0)},
      {"R", TVariant("2,5"), std::nullopt},
      {"D", TVariant(day), TVariant(day)},
      {"D", TVariant("2023-12-24"), TVariant(day)},
      {"D", TVariant("24.12.2023"), std::nullopt},
      {"D", TVariant(20231224), std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Column) + " := " + c.Assigned.AsString());
    table.First();
    table.Edit();
    TField& field = table.FieldByName(c.Column);
    if (!c.ReadBack) {
      EXPECT_THROW(field.SetValue(c.Assigned), EDatabaseError);
      // The failed setter leaves the table in edit state, so the edit is dropped before the next
      // case calls First and Edit.
      table.Cancel();
      continue;
    }
    field.SetValue(c.Assigned);
    table.Post();
    // The reference was taken before Post and must still show the posted row.
    EXPECT_EQ(field.Value(), *c.ReadBack);
  }
}

TEST_F(FieldTest, TextColumnHoldsNumbersAndBooleansOfTheConfiguration) {
  table.Edit();
  // The float 10 is stored as the text "10", without a decimal point, and still converts back to
  // 10.0.
  table.FieldByName("T").SetAsFloat(10);
  table.Post();
  EXPECT_EQ(table.FieldByName("T").AsString(), "10");
  EXPECT_EQ(table.FieldByName("T").AsFloat(), 10.0);
  table.Edit();
  table.FieldByName("T").SetAsBoolean(false);
  table.Post();
  EXPECT_FALSE(table.FieldByName("T").AsBoolean());
  EXPECT_EQ(table.FieldByName("T").AsString(), "False");
}

TEST_F(FieldTest, SettersNeedEditOrInsertState) {
  // Open leaves the table browsing, so both SetAsInteger and Clear throw until Edit is called.
  EXPECT_THROW(table.FieldByName("N").SetAsInteger(1), EDatabaseError);
  EXPECT_THROW(table.FieldByName("T").Clear(), EDatabaseError);
  table.Edit();
  table.FieldByName("T").Clear();
  table.Post();
  EXPECT_TRUE(table.FieldByName("T").IsNull());
}
