#pragma once
// Upgrade step 5 to 6 of the application database: the print-lab catalogue that every
// installation carries. It makes sizes switchable (column Active), corrects one lab,
// adds five labs and 153 sizes, renames 15 sizes and gives the album sizes print type 1.
//
// Every row id is fixed: sub-projects store the id of their print size and find the
// catalogue row by it on any machine.

#include <string>

class SqlConnection;

class CatalogueSeed {
 public:
  static constexpr int kSizeCount = 153;

  static void AppUpdateV05V06(SqlConnection& db);

  // The texts the step runs, in its order (exposed for the template and its tests).
  static std::string CompaniesText();
  static std::string SizesText();
  static std::string RenamesText();
  static const char* PrintTypeStatement();
};
