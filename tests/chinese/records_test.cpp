#include "zuv/chinese_records.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <string>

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

TEST(ChineseRecords, VectorsOfVectorsOwnTheirElements) {
  MyVectorAddr rows;
  InitMyVectorAddr(&rows);
  for (int i = 0; i < 12; ++i) {
    auto* row = static_cast<MyVector*>(std::malloc(sizeof(MyVector)));
    VECTOR_Initialize(row, 1);
    PushBackMyVector(row, "x");
    ASSERT_EQ(PushBackMyVectorAddr(&rows, row), 0);
  }
  EXPECT_EQ(GetSizeMyVectorAddr(&rows), 12);
  EXPECT_EQ(SetSizeMyVectorAddr(&rows, 5), 0);  // frees the seven dropped
  EXPECT_EQ(GetSizeMyVectorAddr(&rows), 5);
  EXPECT_EQ(GetValueMyVectorAddr(&rows, 5), nullptr);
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

}  // namespace
}  // namespace zuv::test
