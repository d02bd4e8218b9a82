#include "zuv/chinese_records.h"

#include <gmock/gmock.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace zuv::test {
namespace {

TEST(ChineseRecords, VectorsGrowByDoubling) {
  MyVector vector;
  VECTOR_Initialize(&vector, sizeof(int));
  for (int i = 0; i < 10; ++i) ASSERT_EQ(PushBackMyVector(&vector, &i), 0);
  EXPECT_EQ(vector.capacity, 10u);
  const int eleventh = 10;
  PushBackMyVector(&vector, &eleventh);
  EXPECT_EQ(vector.capacity, 20u);
  EXPECT_EQ(GetSizeMyVector(&vector), 11);
  EXPECT_EQ(*static_cast<int*>(GetValueMyVector(&vector, 9)), 9);
  EXPECT_EQ(GetValueMyVector(&vector, 11), nullptr);
  EXPECT_EQ(GetValueMyVector(&vector, -1), nullptr);

  // Below the count, the count follows; bad sizes change nothing.
  EXPECT_EQ(SetSizeMyVector(&vector, 4), 0);
  EXPECT_EQ(GetSizeMyVector(&vector), 4);
  EXPECT_EQ(vector.capacity, 4u);
  EXPECT_EQ(SetSizeMyVector(&vector, -3), -1);
  EXPECT_EQ(SetValueMyVector(&vector, &eleventh, -1), -1);
  EXPECT_EQ(GetSizeMyVector(&vector), 4);
  VECTOR_Finalize(&vector);

  VECTOR_Initialize(&vector, sizeof(int));
  const int five = 5;
  SetValueMyVector(&vector, &five, 5);
  EXPECT_EQ(vector.capacity, 11u);
  EXPECT_EQ(GetSizeMyVector(&vector), 6);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(*static_cast<int*>(GetValueMyVector(&vector, i)), 0);
  VECTOR_Finalize(&vector);
}

// The one index whose count would not fit an i32 is refused, and the vector goes on as before.
TEST(ChineseRecords, VectorsRefuseAnIndexWhoseCountWouldNotFit) {
  MyVector vector;
  VECTOR_Initialize(&vector, sizeof(int));
  const int value = 7;
  EXPECT_EQ(SetValueMyVector(&vector, &value, INT32_MAX), -1);
  EXPECT_EQ(GetSizeMyVector(&vector), 0);
  EXPECT_EQ(PushBackMyVector(&vector, &value), 0);
  EXPECT_EQ(*static_cast<int*>(GetValueMyVector(&vector, 0)), 7);
  VECTOR_Finalize(&vector);

  MyVectorAddr rows;
  InitMyVectorAddr(&rows);
  EXPECT_EQ(SetValueMyVectorAddr(&rows, nullptr, INT32_MAX), -1);
  EXPECT_EQ(GetSizeMyVectorAddr(&rows), 0);
  ClearMyVectorAddr(&rows);
}

MyVector* NewRow() {
  auto* row = static_cast<MyVector*>(std::malloc(sizeof(MyVector)));
  VECTOR_Initialize(row, 1);
  PushBackMyVector(row, "x");
  return row;
}

void FreeRow(MyVector* row) {
  VECTOR_Finalize(row);
  std::free(row);
}

// The container frees what it holds when cleared; what it drops or replaces is the caller's, who
// frees it (the sanitizers catch both a leak and a second free).
TEST(ChineseRecords, VectorsOfVectorsOwnWhatTheyHold) {
  MyVectorAddr rows;
  InitMyVectorAddr(&rows);
  std::vector<MyVector*> pushed;
  for (int i = 0; i < 12; ++i) {
    pushed.push_back(NewRow());
    ASSERT_EQ(PushBackMyVectorAddr(&rows, pushed.back()), 0);
  }
  EXPECT_EQ(GetSizeMyVectorAddr(&rows), 12);
  EXPECT_EQ(SetSizeMyVectorAddr(&rows, 5), 0);
  EXPECT_EQ(GetSizeMyVectorAddr(&rows), 5);
  EXPECT_EQ(GetValueMyVectorAddr(&rows, 5), nullptr);
  for (size_t i = 5; i < pushed.size(); ++i) FreeRow(pushed[i]);

  MyVector* replacement = NewRow();
  EXPECT_EQ(SetValueMyVectorAddr(&rows, replacement, 2), 0);
  EXPECT_EQ(GetValueMyVectorAddr(&rows, 2), replacement);
  FreeRow(pushed[2]);
  MyVector* far = NewRow();
  EXPECT_EQ(SetValueMyVectorAddr(&rows, far, 8), 0);  // the slots skipped over stay null
  EXPECT_EQ(GetSizeMyVectorAddr(&rows), 9);
  EXPECT_EQ(GetValueMyVectorAddr(&rows, 6), nullptr);
  EXPECT_EQ(SetSizeMyVectorAddr(&rows, 5), 0);
  FreeRow(far);

  EXPECT_EQ(ClearMyVectorAddr(&rows), 0);
  EXPECT_EQ(GetSizeMyVectorAddr(&rows), 0);
}

TEST(ChineseRecords, MapsKeepFifteenBytesAndNeverGrow) {
  MyMap map;
  InitMyMap(&map);
  EXPECT_EQ(InsertMyMap(&map, "a", 1), -1);  // never allocated
  ASSERT_EQ(AllocateMyMap(&map, 7), 0);
  EXPECT_EQ(map.bucketCount, 3u);
  const std::string longKey = "abcdefghijklmnopqrst";
  EXPECT_EQ(InsertMyMap(&map, longKey.c_str(), 20), 0);
  EXPECT_EQ(SearchMyMap(&map, longKey.c_str()), 20);
  // The same first 15 bytes hash elsewhere: the search walks on past free slots to find them.
  EXPECT_EQ(SearchMyMap(&map, "abcdefghijklmnoXYZWV"), 20);
  EXPECT_EQ(SearchMyMap(&map, "abcdefghijklmno"), 20);
  EXPECT_EQ(InsertMyMap(&map, "minus", -1), 0);
  EXPECT_EQ(SearchMyMap(&map, "minus"), -1);
  EXPECT_EQ(SearchMyMap(&map, "absent"), -1);
  EXPECT_EQ(SearchMyMap(&map, ""), -1);
  for (int i = 2; i < 9; ++i) EXPECT_EQ(InsertMyMap(&map, std::to_string(i).c_str(), i), 0);
  EXPECT_EQ(InsertMyMap(&map, "tenth", 10), -1);
  for (int i = 2; i < 9; ++i) EXPECT_EQ(SearchMyMap(&map, std::to_string(i).c_str()), i);
  EXPECT_EQ(ClearMyMap(&map), 0);
  EXPECT_EQ(SearchMyMap(&map, "2"), -1);
}

// The empty key takes a slot like any other key: later inserts do not take that slot for free.
TEST(ChineseRecords, MapsKeepTheEmptyKey) {
  MyMap map;
  InitMyMap(&map);
  ASSERT_EQ(AllocateMyMap(&map, 7), 0);
  EXPECT_EQ(SearchMyMap(&map, ""), -1);
  EXPECT_EQ(InsertMyMap(&map, "", 7), 0);
  for (int i = 1; i < 9; ++i) EXPECT_EQ(InsertMyMap(&map, std::to_string(i).c_str(), i), 0);
  EXPECT_EQ(SearchMyMap(&map, ""), 7);
  EXPECT_EQ(InsertMyMap(&map, "tenth", 10), -1);
  for (int i = 1; i < 9; ++i) EXPECT_EQ(SearchMyMap(&map, std::to_string(i).c_str()), i);
  ClearMyMap(&map);
}

}  // namespace
}  // namespace zuv::test
