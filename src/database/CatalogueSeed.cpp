/*
 * Raises the application database from version 5 to 6 by filling the print size catalogue. The
 * constant tables hold labs, sizes and new names; the text methods turn them into SQL scripts, and
 * AppUpdateV05V06 runs these in a fixed order on the caller's connection. The Active column has to
 * exist before the sizes go in, because each size row supplies a value for it, and the new labs go
 * in before the sizes that refer to them. The step neither begins nor commits a transaction: a
 * failure raises an exception and leaves the undoing to the caller.
 */
#include "database/CatalogueSeed.h"

#include <iterator>
#include <string_view>
#include <utility>

#include "database/DatabaseLog.h"
#include "foundation/FException.h"
#include "persistence/SqlConnection.h"

namespace {

// Lab ids, used as Company.Id and as PrintSizes.CompanyId. They are compared as text, so the
// upper-case spelling is part of the key: the same id in lower case would be a different one to
// SQLite's default comparison.
constexpr const char* kWhcc = "67F8933F-354F-41C0-A3DA-6BC25AEC6D5A";
constexpr const char* kQueensberry = "43678E5F-9CBB-4720-9BE7-E4A0CABE3339";
constexpr const char* kBoudoir = "5CA00EDB-6CCA-4C19-8329-07726CCEE4D8";
constexpr const char* kHandH = "D6AA2DBF-47C2-4855-8F7E-23D2442861FF";
constexpr const char* kVenice = "C16FFA71-17B2-4240-8192-2C7CBE9343C7";
// Left out of kCompanies because the version 1 template already inserts a lab with this id; a
// second INSERT would break the primary key of Company.
constexpr const char* kRenaissance = "7306B69F-5308-4479-985A-D6A89950E013";
// CompaniesText writes no Company row for this id or for the next one. Here they serve only as the
// CompanyId of rows in kSizes.
constexpr const char* kNextOne = "5A2D821B-B032-4BB0-ADD8-113DFAAEF9AE";
constexpr const char* kPressLab = "019FB5A9-B14A-459B-BE64-C5EB3A232B8B";
// Used only by the two UPDATE statements in AppUpdateV05V06; no row of kSizes belongs to this lab.
constexpr const char* kRedTree = "E9F78332-72F7-4D67-A1F3-67A403AEAE12";

// The labs this step adds, as id and name. An id belongs here only if no earlier version has put
// it into the table: the rows go in with a plain INSERT, so an id that is already present breaks
// the primary key and stops the step.
constexpr std::pair<const char*, const char*> kCompanies[] = {
    {kWhcc, "WHCC"}, {kQueensberry, "Queensberry"}, {kBoudoir, "The Boudoir Album"},
    {kHandH, "H&H"}, {kVenice, "Venice"},
};

// One catalogue size; null is SQL NULL. Every size is RGB, print type 1, active, and has
// no thumbnail, file or cover.
struct SeedSize {
  // Fixed here and not generated, so that each database gets the same id for the same size. It is
  // the primary key of the row, so a duplicate makes the insert script fail.
  const char* id;
  // One of the lab constants above. The version 1 table declares this column as a reference to
  // Company.
  const char* companyId;
  // A label with the nominal page size, which is not the stored size: "5x7 pressbook" is 9.75 wide
  // and 7.25 high, because the width spans two pages.
  const char* name;
  // Width of the whole spread, two pages side by side. Where singleWidth is set it is exactly half
  // of this, as with 9.75 and 4.875; keep the two in step when changing either.
  const char* width;
  // Height of the spread and so of one page too. Where singleHeight is set, it repeats this value.
  const char* height;
  // Stays 300 for the rows measured in MM as well; one lab's rows have 254 instead.
  const char* dpi;
  // "INCHES" or "MM". It applies to the width and height and to the single sizes: a spread of 600
  // by 300 MM has single pages of 300 by 300 MM.
  const char* units;
  // Null in the last six rows of kSizes, which belong to one lab; the other rows give a value.
  const char* innerBleed;
  // Set for two labs only, to 0.125 in each of their rows. Elsewhere it is null, which is stored
  // as NULL and not as 0.
  const char* outerBleed;
  // "0" or "1". A row with "0" has no single size. A row with "1" has one, except those with page
  // limits of 10 to 40, which leave both single sizes null. The flag alone therefore does not
  // prove that a single size is there.
  const char* singleFirstLast;
  // Set together with singleHeight or not at all.
  const char* singleWidth;
  const char* singleHeight;
  // Set together with maxPages or not at all. Two ranges occur, 10 to 40 and 10 to 32; the rows
  // without limits store NULL in both columns.
  const char* minPages;
  const char* maxPages;
};

// One row per size, grouped by lab. The values are matched to the fields of SeedSize by position,
// and all of them are text pointers, so the compiler does not notice two swapped values or one
// left out in the middle, which shifts the rest. The first row reads: 9.975 wide, 5.25 high, 300
// dpi, inches, inner bleed 0.25, no outer bleed, flag 0, then four nulls for the single size and
// the page limits.
constexpr SeedSize kSizes[] = {
    {"83B46D2D-8431-4AE0-99AB-032DB9139BBC", kWhcc, "5x5 pressbook hinged", "9.975", "5.25", "300",
     "INCHES", "0.25", nullptr, "0", nullptr, nullptr, nullptr, nullptr},
    {"1F894E72-7227-49EC-ABA2-B7AF972962A8", kWhcc, "5x7 pressbook hinged", "9.975", "7.25", "300",
     "INCHES", "0.25", nullptr, "0", nullptr, nullptr, nullptr, nullptr},
    {"10BFCD8A-4E6C-462B-ACBE-B573FF33D93E", kWhcc, "7x5 pressbook hinged", "13.975", "5.25", "300",
     "INCHES", "0.25", nullptr, "0", nullptr, nullptr, nullptr, nullptr},
    {"1ECC3A00-416A-48FE-A704-0268CA6AE80C", kWhcc, "8x8 pressbook hinged", "15.975", "8.25", "300",
     "INCHES", "0.25", nullptr, "0", nullptr, nullptr, nullptr, nullptr},
    {"3E7229C5-3C7C-4814-A84F-1084A5C6B99F", kWhcc, "11x8.5 pressbook hinged", "21.975", "8.75",
     "300", "INCHES", "0.25", nullptr, "0", nullptr, nullptr, nullptr, nullptr},
    {"00428F1A-6E57-4492-A4C5-BED2D9E0062A", kWhcc, "8x12 pressbook hinged", "15.975", "12.25",
     "300", "INCHES", "0.25", nullptr, "0", nullptr, nullptr, nullptr, nullptr},
    {"669B584F-D6A2-421B-92A0-EDC853CB1D31", kWhcc, "10x10 pressbook hinged", "19.975", "10.25",
     "300", "INCHES", "0.25", nullptr, "0", nullptr, nullptr, nullptr, nullptr},
    {"EB90F379-3BEF-4FB2-9BCA-CB15933D4CD4", kWhcc, "12x12 pressbook hinged", "23.975", "12.25",
     "300", "INCHES", "0.25", nullptr, "0", nullptr, nullptr, nullptr, nullptr},
    {"B9757AE3-7E24-45EB-9F6A-E050B0D9E4E5", kWhcc, "5x7 pressbook", "9.75", "7.25", "300",
     "INCHES", "0.25", nullptr, "1", "4.875", "7.25", nullptr, nullptr},
    {"45FF42FE-2FAF-4828-8625-E628037773A3", kWhcc, "7x5 pressbook", "13.75", "5.25", "300",
     "INCHES", "0.25", nullptr, "1", "6.875", "5.25", nullptr, nullptr},
    {"30D2499F-48C9-4308-9D0D-19D30EE4D758", kWhcc, "8x8 pressbook", "15.75", "8.25", "300",
     "INCHES", "0.25", nullptr, "1", "7.875", "8.25", nullptr, nullptr},
    {"76E09D99-A49D-4EA8-8FCE-443F8817BD44", kWhcc, "11x8.5 pressbook", "21.75", "8.75", "300",
     "INCHES", "0.25", nullptr, "1", "10.875", "8.75", nullptr, nullptr},
    {"0D21B588-6AC3-46CB-AD3F-DD447A5210F8", kWhcc, "8x12 pressbook", "15.75", "12.25", "300",
     "INCHES", "0.25", nullptr, "1", "7.875", "12.25", nullptr, nullptr},
    {"B8EDB344-B27C-4397-AA1C-104AE7122E52", kWhcc, "10x10 pressbook", "19.75", "10.25", "300",
     "INCHES", "0.25", nullptr, "1", "9.875", "10.25", nullptr, nullptr},
    {"7696DF2C-C5F8-45A1-8849-74F157E97768", kWhcc, "12x12 pressbook", "23.75", "12.25", "300",
     "INCHES", "0.25", nullptr, "1", "11.875", "12.25", nullptr, nullptr},
    {"D78E2D24-B9C1-4D9A-A1A6-AF09971EF533", kWhcc, "6x6 press album", "12.25", "6.25", "300",
     "INCHES", "0.25", nullptr, "0", nullptr, nullptr, nullptr, nullptr},
    {"A5DB4754-4806-4E24-825C-E9DB19F72CB8", kWhcc, "12x6 press album", "24.25", "6.25", "300",
     "INCHES", "0.25", nullptr, "0", nullptr, nullptr, nullptr, nullptr},
    {"C30354AC-C918-4C7F-AAA3-39FA01D3C1E7", kWhcc, "8x8 press album", "16.25", "8.25", "300",
     "INCHES", "0.25", nullptr, "0", nullptr, nullptr, nullptr, nullptr},
    {"CB08F8BF-ED11-437E-984B-C6F6C519A802", kWhcc, "12x8 press album", "24.25", "8.25", "300",
     "INCHES", "0.25", nullptr, "0", nullptr, nullptr, nullptr, nullptr},
    {"7A73AF73-4A65-402E-9332-51F780723EC9", kWhcc, "10x10 press album", "20.25", "10.25", "300",
     "INCHES", "0.25", nullptr, "0", nullptr, nullptr, nullptr, nullptr},
    {"5CABAC6A-3D3E-4C2C-9DF0-B26D066F1B00", kWhcc, "7x10 press album", "14.25", "10.25", "300",
     "INCHES", "0.25", nullptr, "0", nullptr, nullptr, nullptr, nullptr},
    {"BE49F8C1-AA1E-40DD-8203-F0070B7439EE", kWhcc, "6x12 press album", "12.25", "12.25", "300",
     "INCHES", "0.25", nullptr, "0", nullptr, nullptr, nullptr, nullptr},
    {"A581BEC5-6D2E-4D68-A64B-E13CF69F8188", kWhcc, "12x12 press ablum", "24.25", "12.25", "300",
     "INCHES", "0.25", nullptr, "0", nullptr, nullptr, nullptr, nullptr},
    {"B3AD1A0F-08F0-4E41-8462-6E89DAEE1E94", kWhcc, "8x12 press ablum", "16.25", "12.25", "300",
     "INCHES", "0.25", nullptr, "0", nullptr, nullptr, nullptr, nullptr},
    {"D9A8E525-DC7A-43A9-AB95-BFE4FA1B9FF4", kWhcc, "7x5 press album", "14.25", "5.25", "300",
     "INCHES", "0.25", nullptr, "0", nullptr, nullptr, nullptr, nullptr},
    {"6DB9C712-09ED-44AC-A8FB-7BF7F45E644F", kWhcc, "5x7 press album", "10.25", "7.25", "300",
     "INCHES", "0.25", nullptr, "0", nullptr, nullptr, nullptr, nullptr},
    {"F6E848B2-5595-43E1-AF79-06CD64F9DFB2", kWhcc, "10x7 press album", "20.25", "7.25", "300",
     "INCHES", "0.25", nullptr, "0", nullptr, nullptr, nullptr, nullptr},
    {"9F87D9F6-AB2D-4816-90B6-F04946724CF3", kQueensberry, "Press Book 12x12", "600", "300", "300",
     "MM", "0.125", nullptr, "1", "300", "300", nullptr, nullptr},
    {"DA926AA8-DA30-43DC-ADCA-A45111F56B97", kQueensberry, "Press Book 6x6", "300", "150", "300",
     "MM", "0.125", nullptr, "1", "150", "150", nullptr, nullptr},
    {"2793BC27-892A-454D-8F53-CF7F632D20A9", kQueensberry, "Press Book 8x8", "400", "200", "300",
     "MM", "0.125", nullptr, "1", "200", "200", nullptr, nullptr},
    {"01229836-2485-40E7-ACF4-764C68031592", kQueensberry, "Press Book 10x10", "500", "250", "300",
     "MM", "0.125", nullptr, "1", "250", "250", nullptr, nullptr},
    {"53E55A3D-6AF7-4676-ABD0-51EF366856CE", kQueensberry, "Press Book 10x7", "500", "175", "300",
     "MM", "0.125", nullptr, "1", "250", "175", nullptr, nullptr},
    {"564996A1-6284-4F8B-82FF-86159B3ABF4C", kQueensberry, "Press Book 7x10", "350", "250", "300",
     "MM", "0.125", nullptr, "1", "175", "250", nullptr, nullptr},
    {"BE27D7FA-71BE-4F45-A7B4-A8DEF828B718", kQueensberry, "Press Book 14x10", "700", "250", "300",
     "MM", "0.125", nullptr, "1", "350", "250", nullptr, nullptr},
    {"36F57FEB-BD8D-40EB-8B76-1678166E0C30", kQueensberry, "Q Book 10x7", "500", "175", "300", "MM",
     "0.125", nullptr, "1", "250", "175", nullptr, nullptr},
    {"7567B41B-4F41-4B31-8269-12F47F3825B6", kQueensberry, "Q Book 10x10", "500", "250", "300",
     "MM", "0.125", nullptr, "1", "250", "250", nullptr, nullptr},
    {"F81274F7-59E8-4A0A-9050-B00D1F3ED2F9", kQueensberry, "Q Book 12x12", "600", "300", "300",
     "MM", "0.125", nullptr, "1", "300", "300", nullptr, nullptr},
    {"4E5D0DAF-60FB-4F23-ADE8-BE9703FA278E", kQueensberry, "Q Book 14x10", "700", "250", "300",
     "MM", "0.125", nullptr, "1", "350", "250", nullptr, nullptr},
    {"EA74F7E3-6350-44C6-A99C-29E52462AD45", kQueensberry, "Flushmount 5x7", "250", "175", "300",
     "MM", "0.125", nullptr, "1", "125", "175", nullptr, nullptr},
    {"772001D9-E57D-45AB-B75A-62149C3BF9E1", kQueensberry, "Flushmount 6x6", "300", "150", "300",
     "MM", "0.125", nullptr, "1", "150", "150", nullptr, nullptr},
    {"7D1DFE33-0F6D-4E48-A0F4-5A39F2FD70E9", kQueensberry, "Flushmount 8x8", "400", "200", "300",
     "MM", "0.125", nullptr, "1", "200", "200", nullptr, nullptr},
    {"E3106D34-DD9B-4D02-9A97-91226C6346EF", kQueensberry, "Flushmount 10x7", "500", "175", "300",
     "MM", "0.125", nullptr, "1", "250", "175", nullptr, nullptr},
    {"036393CB-300C-4269-A9D3-7DB484180B4B", kQueensberry, "Flushmount 7x10", "350", "250", "300",
     "MM", "0.125", nullptr, "1", "175", "250", nullptr, nullptr},
    {"329BE541-9C1D-4957-AAF3-740EE579D454", kQueensberry, "Flushmount 10x10", "500", "250", "300",
     "MM", "0.125", nullptr, "1", "250", "250", nullptr, nullptr},
    {"337461AD-4963-4A44-A11A-600718AD8F85", kQueensberry, "Flushmount 12x12", "600", "300", "300",
     "MM", "0.125", nullptr, "1", "300", "300", nullptr, nullptr},
    {"B3213E62-210F-4F67-A55C-8BC447269E65", kQueensberry, "Flushmount 14x10", "700", "250", "300",
     "MM", "0.125", nullptr, "1", "350", "250", nullptr, nullptr},
    {"15FF4715-E487-48BC-BED6-1C7A766160D9", kQueensberry, "Flushmount 10x14", "500", "350", "300",
     "MM", "0.125", nullptr, "1", "250", "350", nullptr, nullptr},
    {"5E9F033E-9BBF-4308-837C-23B0648257A6", kQueensberry, "Flushmount 15x12", "750", "300", "300",
     "MM", "0.125", nullptr, "1", "375", "300", nullptr, nullptr},
    {"4D7A20DA-9A1B-43D2-9F7C-92D4EA104A01", kQueensberry, "Flushmount 12x15", "600", "375", "300",
     "MM", "0.125", nullptr, "1", "300", "375", nullptr, nullptr},
    {"1F706A07-5D86-4ED4-8997-7A70F2CECDD5", kQueensberry, "Flushmount 18x10", "900", "250", "300",
     "MM", "0.125", nullptr, "1", "450", "250", nullptr, nullptr},
    {"DDFE02CB-ACDD-424C-BB21-78532C0C1B0C", kQueensberry, "Flushmount 10x18", "500", "450", "300",
     "MM", "0.125", nullptr, "1", "250", "450", nullptr, nullptr},
    {"04E12186-01B2-4561-9355-CDB8C2C84440", kQueensberry, "Flushmount 18x12", "900", "300", "300",
     "MM", "0.125", nullptr, "1", "450", "300", nullptr, nullptr},
    {"D852645E-2E6B-4306-9813-6374C1AFE27C", kQueensberry, "Flushmount 12x18", "600", "450", "300",
     "MM", "0.125", nullptr, "1", "300", "450", nullptr, nullptr},
    {"B51EC153-EBD2-4F26-81D6-E028B3E1AF3D", kQueensberry, "Flushmount 7x5", "350", "125", "300",
     "MM", "0.125", nullptr, "1", "175", "125", nullptr, nullptr},
    {"E8E77312-2A92-4FA3-A77E-550F44BC5AE8", kQueensberry, "Flushmount 3.5x5", "175", "125", "300",
     "MM", "0.125", nullptr, "1", "87.5", "125", nullptr, nullptr},
    {"6DBD97E2-0FD3-43F8-8E1D-198B75976E10", kQueensberry, "Flushmount 5x3.5", "250", "87.5", "300",
     "MM", "0.125", nullptr, "1", "125", "87.5", nullptr, nullptr},
    {"EDEB67B0-E590-4056-A202-A62D74C8EE99", kBoudoir, "6x6 Album", "12", "6", "300", "INCHES",
     "0.33", "0.125", "0", nullptr, nullptr, nullptr, nullptr},
    {"7921DEAB-DE23-460A-A39A-AB7FE04D6259", kBoudoir, "6x8 Album", "12", "8", "300", "INCHES",
     "0.33", "0.125", "0", nullptr, nullptr, nullptr, nullptr},
    {"367CED88-2723-4690-A301-40DCEECF0107", kBoudoir, "8x6 Album", "16", "6", "300", "INCHES",
     "0.33", "0.125", "0", nullptr, nullptr, nullptr, nullptr},
    {"65AB5D7A-8201-450D-81E2-8DFC5CAE8889", kBoudoir, "8x8 Album", "16", "8", "300", "INCHES",
     "0.33", "0.125", "0", nullptr, nullptr, nullptr, nullptr},
    {"E304A9F8-0C0C-4BF6-91A1-7221200D5F01", kBoudoir, "8x10 Album", "16", "10", "300", "INCHES",
     "0.33", "0.125", "0", nullptr, nullptr, nullptr, nullptr},
    {"AADE94D7-587E-4BCC-8249-A1FC3CCF9184", kBoudoir, "10x8 Album", "20", "8", "300", "INCHES",
     "0.33", "0.125", "0", nullptr, nullptr, nullptr, nullptr},
    {"223F2FA0-D4F5-4D35-8DF0-74DF557E7DDB", kBoudoir, "10x10 Album", "20", "10", "300", "INCHES",
     "0.33", "0.125", "0", nullptr, nullptr, nullptr, nullptr},
    {"22AF9040-89EE-4C77-9679-93A43FA6AFE5", kBoudoir, "9x12 Album", "18", "12", "300", "INCHES",
     "0.33", "0.125", "0", nullptr, nullptr, nullptr, nullptr},
    {"794CEA3F-EB82-4A98-A8E6-79326159371B", kBoudoir, "12x9 Album", "24", "9", "300", "INCHES",
     "0.33", "0.125", "0", nullptr, nullptr, nullptr, nullptr},
    {"CA6CD775-66B1-452A-BBCC-C2832B6075C5", kBoudoir, "4x5 Album", "8", "5", "300", "INCHES",
     "0.33", "0.125", "0", nullptr, nullptr, nullptr, nullptr},
    {"4D8BCA45-C040-44E8-AF0A-73F795BDDADE", kBoudoir, "5x4 Album", "10", "4", "300", "INCHES",
     "0.33", "0.125", "0", nullptr, nullptr, nullptr, nullptr},
    {"8172E02D-8107-4F28-9132-FA3718DE396B", kBoudoir, "12x12 Album", "24", "12", "300", "INCHES",
     "0.33", "0.125", "0", nullptr, nullptr, nullptr, nullptr},
    {"797BCFE3-0B40-48DA-BD87-A96CBE86F5C7", kHandH, "12x12 Album", "24", "12", "300", "INCHES",
     "1", nullptr, "0", nullptr, nullptr, nullptr, nullptr},
    {"75CEC8C1-20E2-42EB-B94C-3B4414C874B3", kHandH, "10x10 Album", "20", "10", "300", "INCHES",
     "0.75", nullptr, "0", nullptr, nullptr, nullptr, nullptr},
    {"C12410DA-C6DE-42DD-9940-BBF001935451", kHandH, "8x8 Album", "16", "8", "300", "INCHES", "0.6",
     nullptr, "0", nullptr, nullptr, nullptr, nullptr},
    {"560DC29F-7532-4019-8386-693F073B8FC6", kHandH, "5x5 Album", "10", "5", "300", "INCHES", "0.5",
     nullptr, "0", nullptr, nullptr, nullptr, nullptr},
    {"330CF8A9-6DE7-48EA-A6DC-BDAB09451D6F", kHandH, "15x10 Album", "30", "10", "300", "INCHES",
     "0.75", nullptr, "0", nullptr, nullptr, nullptr, nullptr},
    {"85529117-B48F-4EED-8B17-D696EC6A9B93", kHandH, "10x15 Album", "20", "15", "300", "INCHES",
     "0.75", nullptr, "0", nullptr, nullptr, nullptr, nullptr},
    {"2A476F7B-2A26-4937-8404-31DC133DBEE6", kHandH, "12x8 Album", "24", "8", "300", "INCHES",
     "0.6", nullptr, "0", nullptr, nullptr, nullptr, nullptr},
    {"ED12F839-7F1B-48D3-B792-8E1537D06A78", kHandH, "8x12 Album", "16", "12", "300", "INCHES",
     "0.6", nullptr, "0", nullptr, nullptr, nullptr, nullptr},
    {"764AF438-8256-4A32-8350-625C494B10D8", kHandH, "9x6 Album", "18", "6", "300", "INCHES", "0.5",
     nullptr, "0", nullptr, nullptr, nullptr, nullptr},
    {"AF0BEB41-60C2-4561-B892-CBEC17FC95FA", kHandH, "6x9 Album", "12", "9", "300", "INCHES", "0.5",
     nullptr, "0", nullptr, nullptr, nullptr, nullptr},
    {"4224220F-E834-467C-ABBB-73C7EF0B651A", kHandH, "6x4 Album", "12", "4", "300", "INCHES", "0.5",
     nullptr, "0", nullptr, nullptr, nullptr, nullptr},
    {"E828F6C3-90EE-40D7-A28A-857403962F23", kHandH, "4x6 Album", "8", "6", "300", "INCHES", "0.5",
     nullptr, "0", nullptr, nullptr, nullptr, nullptr},
    {"E7267AA7-FDA1-4308-A34C-555BFF589A12", kHandH, "14x11 Album", "28", "11", "300", "INCHES",
     "1", nullptr, "0", nullptr, nullptr, nullptr, nullptr},
    {"45CF5670-4C38-47F4-9818-BD043C4B4B4A", kHandH, "11x14 Album", "22", "14", "300", "INCHES",
     "1", nullptr, "0", nullptr, nullptr, nullptr, nullptr},
    {"77E4D234-8BB3-44B1-8E36-0C121E182514", kHandH, "10x8 Album", "20", "8", "300", "INCHES",
     "0.6", nullptr, "0", nullptr, nullptr, nullptr, nullptr},
    {"C6524A45-6274-4BF7-B628-BCA177D22220", kHandH, "8x10 Album", "16", "10", "300", "INCHES",
     "0.6", nullptr, "0", nullptr, nullptr, nullptr, nullptr},
    {"464FE0CD-7E76-41FD-80CB-9E1D673B589E", kHandH, "7x5.5 Album", "14", "5.5", "300", "INCHES",
     "0.5", nullptr, "0", nullptr, nullptr, nullptr, nullptr},
    {"C32B863F-348F-442D-BA0D-66E5733B4A76", kHandH, "5.5x7 Album", "11", "7", "300", "INCHES",
     "0.5", nullptr, "0", nullptr, nullptr, nullptr, nullptr},
    {"ACBBC262-C33E-460B-95AA-8C55ACE3492F", kHandH, "5x4 Album", "10", "4", "300", "INCHES", "0.5",
     nullptr, "0", nullptr, nullptr, nullptr, nullptr},
    {"01525744-2FCE-4B41-BD54-90245036057C", kHandH, "4x5 Album", "8", "5", "300", "INCHES", "0.5",
     nullptr, "0", nullptr, nullptr, nullptr, nullptr},
    {"DFF24BB8-E888-493C-82C9-F59807E8B277", kHandH, "7x10 Album", "14", "10", "300", "INCHES",
     "0.6", nullptr, "0", nullptr, nullptr, nullptr, nullptr},
    {"CAC37E14-9874-419B-9E13-18409338C105", kHandH, "Pano Book 12x12", "24", "12", "300", "INCHES",
     "1", nullptr, "1", nullptr, nullptr, "10", "40"},
    {"2B8DAAEC-7236-4641-88A2-AA840C76DD2A", kHandH, "Pano Book 10x10", "20", "10", "300", "INCHES",
     "0.75", nullptr, "1", nullptr, nullptr, "10", "40"},
    {"489D7F43-7DB5-466E-82CA-A3900B36E23A", kHandH, "Pano Book 8x8", "16", "8", "300", "INCHES",
     "0.6", nullptr, "1", nullptr, nullptr, "10", "40"},
    {"B5BA9213-C094-428F-974B-FF0B2C49B865", kHandH, "Pano Book  5x5", "10", "5", "300", "INCHES",
     "0.5", nullptr, "1", nullptr, nullptr, "10", "40"},
    {"B61AFB8D-855E-42FC-91B9-3FDBE0011CAD", kHandH, "Pano Book 15x10", "30", "10", "300", "INCHES",
     "0.75", nullptr, "1", nullptr, nullptr, "10", "40"},
    {"5D5689B5-4248-4498-861B-D87FAA82FB85", kHandH, "Pano Book 12x8", "24", "8", "300", "INCHES",
     "0.6", nullptr, "1", nullptr, nullptr, "10", "40"},
    {"A4EEEDC0-D70E-4575-B105-9466FA623581", kHandH, "Pano Book 8x12", "16", "12", "300", "INCHES",
     "0.6", nullptr, "1", nullptr, nullptr, "10", "40"},
    {"6FFE4440-CD51-4E93-AE98-D61E68DA1F90", kHandH, "Pano Book 9x6", "18", "6", "300", "INCHES",
     "0.5", nullptr, "1", nullptr, nullptr, "10", "40"},
    {"E65D443E-20AE-43ED-B3AB-C76A7C6AEAD4", kHandH, "Pano Book 6x9", "12", "9", "300", "INCHES",
     "0.5", nullptr, "1", nullptr, nullptr, "10", "40"},
    {"B3EC8971-4860-497D-B6B3-A108AF14E5C5", kHandH, "Pano Book 6x4", "12", "4", "300", "INCHES",
     "0.5", nullptr, "1", nullptr, nullptr, "10", "40"},
    {"E1EE038A-D3D5-4C92-B3E4-E62E97654980", kHandH, "Pano Book 4x6", "8", "6", "300", "INCHES",
     "0.5", nullptr, "1", nullptr, nullptr, "10", "40"},
    {"FB088D39-C4D1-4ED2-820B-69F5B67B870E", kHandH, "Pano Book 14x11", "28", "11", "300", "INCHES",
     "1", nullptr, "1", nullptr, nullptr, "10", "40"},
    {"B55F24F7-BBE2-4E7A-B398-95FF779135F9", kHandH, "Pano Book 10x8", "20", "8", "300", "INCHES",
     "0.6", nullptr, "1", nullptr, nullptr, "10", "40"},
    {"30E9FDFA-6217-4120-A442-8CD12643BFD0", kHandH, "Pano Book 8x10", "16", "10", "300", "INCHES",
     "0.6", nullptr, "1", nullptr, nullptr, "10", "40"},
    {"072E8B69-2E4B-42A8-923D-AEE181CEBB82", kHandH, "Pano Book 7x5.5", "14", "5.5", "300",
     "INCHES", "0.5", nullptr, "1", nullptr, nullptr, "10", "40"},
    {"DC348E62-4EF5-492F-8452-8F1B631AD523", kHandH, "Pano Book 5.5x7", "11", "7", "300", "INCHES",
     "0.5", nullptr, "1", nullptr, nullptr, "10", "40"},
    {"D18F56D3-688D-4784-87CA-C4793A8930B5", kHandH, "Pano Book 5x4", "10", "4", "300", "INCHES",
     "0.5", nullptr, "1", nullptr, nullptr, "10", "40"},
    {"23C1A624-09C8-453D-A946-264080371955", kHandH, "Pano Book 4x5", "8", "5", "300", "INCHES",
     "0.5", nullptr, "1", nullptr, nullptr, "10", "40"},
    {"5F836EBF-6A80-4EF1-9567-1E90B0E0AD5D", kHandH, "Pano Book 7x10", "14", "10", "300", "INCHES",
     "0.6", nullptr, "1", nullptr, nullptr, "10", "40"},
    {"DCF398A2-505B-4280-8696-A01EF2322B0E", kVenice, "4x6 Album", "7.99", "5.98", "254", "INCHES",
     "0.51", nullptr, "0", nullptr, nullptr, nullptr, nullptr},
    {"3B711E59-C6A3-4AE3-8B23-7BFE0929002D", kVenice, "6x8 Album", "11.99", "7.98", "254", "INCHES",
     "0.51", nullptr, "0", nullptr, nullptr, nullptr, nullptr},
    {"8E569C7D-5563-4A2B-BD62-66970B5D152A", kVenice, "8x10 Album", "15.99", "9.98", "254",
     "INCHES", "0.51", nullptr, "0", nullptr, nullptr, nullptr, nullptr},
    {"8B254A28-79F7-4687-994B-BE133AABFA3D", kVenice, "8x12 Album", "15.99", "11.98", "254",
     "INCHES", "0.51", nullptr, "0", nullptr, nullptr, nullptr, nullptr},
    {"078DF055-CFF5-48A0-B57C-3662A187E9ED", kVenice, "10x13 Album", "19.99", "12.98", "254",
     "INCHES", "0.51", nullptr, "0", nullptr, nullptr, nullptr, nullptr},
    {"E17C7173-D85C-41E1-AE4C-F84AB44615A5", kVenice, "12X16 Album", "23.99", "15.98", "254",
     "INCHES", "0.51", nullptr, "0", nullptr, nullptr, nullptr, nullptr},
    {"B1A0AF3A-A60A-4018-9E53-B493F8CC6CC9", kVenice, "15x20 Album", "29.99", "19.98", "254",
     "INCHES", "0.51", nullptr, "0", nullptr, nullptr, nullptr, nullptr},
    {"C0540AF9-FDE4-42FF-A1C0-2FDF7BDC94C9", kVenice, "12x8 Album", "23.99", "7.98", "254",
     "INCHES", "0.51", nullptr, "0", nullptr, nullptr, nullptr, nullptr},
    {"50BE9D42-1D0E-4747-92B1-91FD9352C21A", kVenice, "14x10 Album", "27.99", "9.98", "254",
     "INCHES", "0.51", nullptr, "0", nullptr, nullptr, nullptr, nullptr},
    {"2B5FBCD2-2323-4857-AC32-52E9306E4B9C", kVenice, "14x12 Album", "27.99", "11.98", "254",
     "INCHES", "0.51", nullptr, "0", nullptr, nullptr, nullptr, nullptr},
    {"57A0690A-3A6C-41F4-AAA1-0E2BF90E777F", kVenice, "16x12 Album", "31.99", "11.98", "254",
     "INCHES", "0.51", nullptr, "0", nullptr, nullptr, nullptr, nullptr},
    {"65D45C2F-A4BD-4305-8DA9-3691BD2076B6", kVenice, "20x14 Album", "39.99", "13.98", "254",
     "INCHES", "0.51", nullptr, "0", nullptr, nullptr, nullptr, nullptr},
    {"07303F53-1A48-4154-A7F3-697EA3A11270", kVenice, "4x4 Album", "7.99", "3.98", "254", "INCHES",
     "0.51", nullptr, "0", nullptr, nullptr, nullptr, nullptr},
    {"95A3166F-3660-4265-A357-A5796E33BD13", kVenice, "6x6 Album", "11.99", "5.98", "254", "INCHES",
     "0.51", nullptr, "0", nullptr, nullptr, nullptr, nullptr},
    {"900D1427-8343-4570-A7CD-8C4C536543A7", kVenice, "8x8 Album", "15.99", "7.98", "254", "INCHES",
     "0.51", nullptr, "0", nullptr, nullptr, nullptr, nullptr},
    {"AA76EB0F-1E95-4DD0-BEA7-A39BE037510D", kVenice, "10x10 Album", "19.99", "9.98", "254",
     "INCHES", "0.51", nullptr, "0", nullptr, nullptr, nullptr, nullptr},
    {"48021220-5C9B-456C-9D54-460EB42AE292", kVenice, "12x12 Album", "23.99", "11.98", "254",
     "INCHES", "0.51", nullptr, "0", nullptr, nullptr, nullptr, nullptr},
    {"1823BDE4-851A-4E55-BE3D-0A9F21A1B9F0", kVenice, "14x14 Album", "27.99", "13.98", "254",
     "INCHES", "0.51", nullptr, "0", nullptr, nullptr, nullptr, nullptr},
    {"EC86BFCC-3304-4BEA-96A9-01BA89D7DB73", kVenice, "16x16 Album", "31.99", "15.98", "254",
     "INCHES", "0.51", nullptr, "0", nullptr, nullptr, nullptr, nullptr},
    {"527EB51D-9A47-4677-AD14-291D0FBBE0C1", kRenaissance, "12x12 Essex Book ", "24", "12", "300",
     "INCHES", "0.375", "0.125", "0", nullptr, nullptr, nullptr, nullptr},
    {"28BCEF1F-4507-420D-8DF6-3DC774232AD7", kRenaissance, "13x10 Essex Book ", "26", "10", "300",
     "INCHES", "0.375", "0.125", "0", nullptr, nullptr, nullptr, nullptr},
    {"BD739076-4444-400E-AFF6-9D1101744B73", kRenaissance, "14x11 Essex Book ", "28", "11", "300",
     "INCHES", "0.375", "0.125", "0", nullptr, nullptr, nullptr, nullptr},
    {"A8589190-B545-47B9-B04C-0B3D6650D754", kRenaissance, "10x13 Bowery Book ", "20", "13", "300",
     "INCHES", "0.375", "0.125", "1", "10", "13", nullptr, nullptr},
    {"9D0092C0-DDA2-4491-BEFC-8F1C67D43166", kRenaissance, "13x10 Bowery Book ", "26", "10", "300",
     "INCHES", "0.375", "0.125", "1", "13", "10", nullptr, nullptr},
    {"9CE54BEC-2327-4435-8D92-7AC09355A08D", kRenaissance, "12x12 Bowery Book ", "24", "12", "300",
     "INCHES", "0.375", "0.125", "1", "12", "12", nullptr, nullptr},
    {"1F700FEC-1630-4EB1-ADEA-9C4652CEA1E7", kRenaissance, "11x14 Bowery Book ", "22", "14", "300",
     "INCHES", "0.375", "0.125", "1", "11", "14", nullptr, nullptr},
    {"912C7B70-B635-4917-A636-EEE79E9F14C7", kRenaissance, "14x11 Bowery Book ", "28", "11", "300",
     "INCHES", "0.375", "0.125", "1", "14", "11", nullptr, nullptr},
    {"28B77C7C-5D4C-4C72-A8A2-5926C4050D5B", kRenaissance, "11x15 Bowery Book ", "22", "15", "300",
     "INCHES", "0.375", "0.125", "1", "11", "15", nullptr, nullptr},
    {"37396A2D-2945-4FC7-807D-860A1B378B60", kRenaissance, "15x11 Bowery Book ", "30", "11", "300",
     "INCHES", "0.375", "0.125", "1", "15", "11", nullptr, nullptr},
    {"43EF555A-35DF-4627-81F5-7F0E1DEB7B81", kNextOne, "NextONE 12x12", "24", "12", "300", "INCHES",
     "0.375", nullptr, "1", "12", "12", "10", "32"},
    {"BBEF13D3-087A-4F3B-ABE7-49D8549B5EF0", kNextOne, "NextONE 14x14", "28", "14", "300", "INCHES",
     "0.375", nullptr, "1", "14", "14", "10", "32"},
    {"7F09444B-2404-426E-A06D-A1102DF4156D", kNextOne, "NextONE 10x15", "20", "15", "300", "INCHES",
     "0.375", nullptr, "1", "10", "15", "10", "32"},
    {"847784CC-C8E0-4A1A-9703-37EA4C28D71D", kNextOne, "NextONE 15x10", "30", "10", "300", "INCHES",
     "0.375", nullptr, "1", "15", "10", "10", "32"},
    {"2CA7688B-13B3-453D-99FA-AB8B38C6EE26", kNextOne, "NextONE 11x14", "22", "14", "300", "INCHES",
     "0.375", nullptr, "1", "11", "14", "10", "32"},
    {"A4A9F858-055D-4977-8006-B51A015D260A", kNextOne, "NextONE 14x11", "28", "11", "300", "INCHES",
     "0.375", nullptr, "1", "14", "11", "10", "32"},
    {"4FBB6B1E-EBAB-4B2A-A4A0-98A6F134D2CE", kNextOne, "NextONE 12x16", "24", "16", "300", "INCHES",
     "0.375", nullptr, "1", "12", "16", "10", "32"},
    {"535C6813-096C-4BF5-800F-6692B848115E", kNextOne, "NextONE 16x12", "32", "12", "300", "INCHES",
     "0.375", nullptr, "1", "16", "12", "10", "32"},
    {"A6C43BA5-59C0-40A3-A8B7-1FC30A9203ED", kNextOne, "NextONE 12x18", "24", "18", "300", "INCHES",
     "0.375", nullptr, "1", "12", "18", "10", "32"},
    {"9CB104F4-CEE1-4D7C-B8FC-D69792C4AA12", kNextOne, "NextONE 18x12", "36", "12", "300", "INCHES",
     "0.375", nullptr, "1", "18", "12", "10", "32"},
    {"0EC3070F-CCF4-4AB8-A900-42738B07AF34", kPressLab, "Press Book 11x14", "22", "14", "300",
     "INCHES", nullptr, nullptr, "1", "11", "14", nullptr, nullptr},
    {"395289CD-7C57-4EE9-A583-58AB38C3B62D", kPressLab, "Press Album 5x7", "10.25", "7.25", "300",
     "INCHES", nullptr, nullptr, "0", nullptr, nullptr, nullptr, nullptr},
    {"FE0D49C9-49BF-49B3-AD3F-16D96162724A", kPressLab, "Press Album 7x5", "14.25", "5.25", "300",
     "INCHES", nullptr, nullptr, "0", nullptr, nullptr, nullptr, nullptr},
    {"CCED8751-3F9F-4516-ACE4-E07E181E6CEC", kPressLab, "Press Album 6x6", "12.25", "6.25", "300",
     "INCHES", nullptr, nullptr, "0", nullptr, nullptr, nullptr, nullptr},
    {"7B15E29A-001E-4155-8A19-835169728DDE", kPressLab, "Press Album 9x12", "18.25", "12.25", "300",
     "INCHES", nullptr, nullptr, "0", nullptr, nullptr, nullptr, nullptr},
    {"5FB9313F-7BAD-4418-8148-A1C2440740D4", kPressLab, "Press Album 12x9", "24.25", "9.25", "300",
     "INCHES", nullptr, nullptr, "0", nullptr, nullptr, nullptr, nullptr},
};

// Ties the table to the constant in the class: adding or removing a size without changing
// kSizeCount stops the build. Only the number of rows is checked; a duplicate id or a misplaced
// value still compiles.
static_assert(std::size(kSizes) == CatalogueSeed::kSizeCount);

// Ids of sizes with the names they are to have. None of these ids is in kSizes, so they concern
// rows that were in the table before this step. Keep the lower-case spelling: the WHERE clause
// compares text exactly, and an id in another case than the stored one would match nothing.
constexpr std::pair<const char*, const char*> kRenames[] = {
    {"bf526478-52d9-11e3-a860-7b9fab7c6aa1", "Press Album 5x5"},
    {"bf52655e-52d9-11e3-a860-7b9fab7c6aa1", "Press Album 8x8"},
    {"bf5266e4-52d9-11e3-a860-7b9fab7c6aa1", "Press Album 10x8"},
    {"bf52661c-52d9-11e3-a860-7b9fab7c6aa1", "Press Album 8x10"},
    {"bf5267b6-52d9-11e3-a860-7b9fab7c6aa1", "Press Album 10x10"},
    {"bf52687e-52d9-11e3-a860-7b9fab7c6aa1", "Press Album 11x14"},
    {"bf526946-52d9-11e3-a860-7b9fab7c6aa1", "Press Album 12x12"},
    {"bf52729c-52d9-11e3-a860-7b9fab7c6aa1", "Press Book 3x3"},
    {"bf52742c-52d9-11e3-a860-7b9fab7c6aa1", "Press Book 5x4"},
    {"bf526acc-52d9-11e3-a860-7b9fab7c6aa1", "Press Book 5x5"},
    {"bf526c52-52d9-11e3-a860-7b9fab7c6aa1", "Press Book 8x8"},
    {"bf526f72-52d9-11e3-a860-7b9fab7c6aa1", "Press Book 10x8"},
    {"bf527102-52d9-11e3-a860-7b9fab7c6aa1", "Press Book 8x10"},
    {"bf526dd8-52d9-11e3-a860-7b9fab7c6aa1", "Press Book 10x10"},
    {"bf5275bc-52d9-11e3-a860-7b9fab7c6aa1", "Press Book 13x10"},
};

// The values are literals of this file, never outside input; quotes are doubled all the same.
std::string literal(const char* value) {
  // A null pointer becomes the bare word NULL. In quotes it would be stored as a text of four
  // letters. The test must come before the loop, which reads through the pointer.
  if (!value) return "NULL";
  // Numbers are quoted like any other text, so "9.975" becomes '9.975'. SQLite turns such text
  // into a number when it stores it in a column with numeric affinity, as Width DOUBLE has in the
  // version 1 table.
  std::string text = "'";
  for (const char* p = value; *p; ++p) {
    // Adds one more quote ahead of a quote in the value, so it's comes out as 'it''s', which SQL
    // reads back as a single quote inside the text. Without this the literal would end early.
    if (*p == '\'') text += '\'';
    text += *p;
  }
  return text + "'";
}

// Builds the INSERT for one size. The statement names no columns, so its 20 values must match the
// columns of PrintSizes in number and order, as the table stands once Active has been added. The
// list mixes the fields of the row with values shared by each size: the colour space, the print
// type, three NULLs and the closing 1 for Active. A change to the table before this step, or to
// the order here, has to be made on both sides.
std::string sizeStatement(const SeedSize& s) {
  std::string values;
  // The nulls are cast because the elements of a braced list in a range-for must share one type; a
  // bare nullptr has a type of its own and would not compile. For the first size, the values from
  // the width on come out as '9.975','5.25','300','INCHES','0.25',NULL,'RGB','1','0', then seven
  // NULLs, then '1'. The seven are the single width and height, the two page limits and the three
  // fixed nulls.
  for (const char* v : {s.id,
                        s.companyId,
                        s.name,
                        s.width,
                        s.height,
                        s.dpi,
                        s.units,
                        s.innerBleed,
                        s.outerBleed,
                        "RGB",
                        "1",
                        s.singleFirstLast,
                        s.singleWidth,
                        s.singleHeight,
                        s.minPages,
                        s.maxPages,
                        static_cast<const char*>(nullptr),
                        static_cast<const char*>(nullptr),
                        static_cast<const char*>(nullptr),
                        "1"}) {
    // Puts a comma before each value but the first. Testing for empty text is enough, because
    // literal never returns an empty string: even a null pointer yields the word NULL.
    if (!values.empty()) values += ',';
    values += literal(v);
  }
  // The semicolon ends the statement, which lets SizesText join many of them into one script.
  return "INSERT INTO PrintSizes VALUES(" + values + ");";
}

// Extends the text in place, with a newline between statements and none after the last: three
// lines are joined by two newlines. The newline is only for reading, since the semicolon in each
// line already separates the statements.
void appendLine(std::string& text, const std::string& line) {
  if (!text.empty()) text += '\n';
  text += line;
}

// Runs one text; on failure the error line and the exception carry the same text.
void runGroup(SqlConnection& db, const std::string& sql, const std::string& successLine,
              const std::string& failurePrefix) {
  // A group is run by one call and gets one log line, so an error in one of its statements fails
  // the whole group. Statements ahead of the failing one may already have taken effect; nothing is
  // rolled back here, and the exception leaves that to the owner of the transaction.
  if (!db.ExecuteScript(sql)) {
    // Nothing is put between the prefix and the message, so a blank wanted there has to be the
    // last character of the prefix.
    const std::string text = failurePrefix + db.ErrorMessage();
    DatabaseLog::Error(text);
    throw FException(text);
  }
  // Reached only when the script has succeeded, so the log never holds both the success and the
  // failure line for one run of a group.
  DatabaseLog::Info(successLine);
}

}  // namespace

// Writes one INSERT per entry of kCompanies, in table order. The values go in by position, id and
// then name, which is the column order of Company in version 1. Like the other text methods it
// only builds a string and touches no database, so its result is the same on each call.
std::string CatalogueSeed::CompaniesText() {
  std::string text;
  for (const auto& [id, name] : kCompanies)
    appendLine(text, "INSERT INTO Company VALUES (" + literal(id) + "," + literal(name) + ");");
  return text;
}

// Writes one INSERT per row of kSizes, so the script has kSizeCount lines. It fits only a table
// that already has the Active column: before that, the last value of each statement would have no
// column to go to and SQLite would reject the script.
std::string CatalogueSeed::SizesText() {
  std::string text;
  // Keeps the order of kSizes, so the sizes of one lab are inserted one after another.
  for (const SeedSize& s : kSizes) appendLine(text, sizeStatement(s));
  return text;
}

// Writes one UPDATE per entry of kRenames, which changes the name and leaves the measurements
// alone. An id that is not in the table matches no row, and SQL counts that as success, so an
// absent size is passed over with no error and no log line of its own.
std::string CatalogueSeed::RenamesText() {
  std::string text;
  // The pair holds the id first, but the statement needs the name first, for SET, and then the id,
  // for WHERE.
  for (const auto& [id, name] : kRenames)
    appendLine(
        text, "UPDATE PrintSizes SET Name = " + literal(name) + " WHERE Id = " + literal(id) + ";");
  return text;
}

// IS NOT is used instead of <> because of NULL: NULL <> 2 yields NULL and would skip the row,
// while NULL IS NOT 2 is true, so a size without a print type gets 1 as well. The result points to
// a string literal, which lives as long as the program and must not be freed.
const char* CatalogueSeed::PrintTypeStatement() {
  // Cover sizes (print type 2) keep their type: their albums find them by it.
  return "UPDATE PrintSizes SET PrintType = '1' WHERE PrintType IS NOT 2";
}

// Runs the step on an open connection: the new column, the existing rows, the changes to one lab,
// the new labs, the new sizes, and last the names and print types. The first failure raises an
// exception and the remaining parts do not run. The step cannot be repeated on the same database:
// a second run stops at ALTER TABLE because Active is already there, and the inserts would meet
// their own ids. The caller has to hold a transaction, as parts completed before a failure are not
// undone here.
void CatalogueSeed::AppUpdateV05V06(SqlConnection& db) {
  // Has to come first, since the next update and the size inserts both need the column. SQLite
  // adds a new column at the end of the table, which is why sizeStatement puts the value for
  // Active last. The success line below follows without a further test, so this code counts on
  // Fail to raise an exception and not return.
  if (!db.ExecuteScript("ALTER TABLE PrintSizes ADD Active BOOLEAN;"))
    DatabaseLog::Fail("APPDB: Updating PrintSize Schema ", "Updating PrintSize Schema ",
                      db.ErrorMessage());
  DatabaseLog::Info("APPDB: Added Active Column to PrintSizes");
  // The column is added without a default, so the rows already in the table hold NULL in it. This
  // sets each of them to 1; the sizes inserted further down bring their own value.
  runGroup(db, "UPDATE PrintSizes SET Active = '1';",
           "APPDB:  Set All Existing Print Sizes to Active",
           "APPDB: Set All Existing Print Sizes to Active ");
  // Made a std::string so that the + operators below can join it with string literals; two plain
  // character pointers cannot be added.
  const std::string redTree = kRedTree;
  // Two changes to one lab, found by its id: its name, and the single-page settings of its sizes.
  // The flag and both measurements are cleared together, which matches kSizes, where a flag of 0
  // goes with NULL single sizes. If the lab or its sizes are absent, no row matches and the step
  // goes on. Each statement runs as a group of its own and is written out in full in its log line.
  for (const std::string& statement :
       {"UPDATE Company SET Name = 'RedTree Albums' WHERE Id = '" + redTree + "';",
        "UPDATE PrintSizes SET SingleFirstLast = '0', SingleWidth = NULL, SingleHeight = NULL "
        "WHERE "
        "CompanyId = '" +
            redTree + "';"})
    runGroup(db, statement, "APPDB: Updated RedTree Albums Print Sizes: " + statement,
             "APPDB: Error Updating RedTree Data: " + statement);
  // Goes ahead of the sizes because their CompanyId refers to these rows. With foreign keys
  // enforced, a size inserted before its lab would be refused.
  runGroup(db, CompaniesText(),
           "APPDB: Added new company: ", "APPDB: Error Inserting New Companies: ");
  // All sizes go in as a single script, so one refused row, for example an id that is already in
  // the table, fails the group and with it the whole step.
  runGroup(db, SizesText(), "APPDB: Added New Print Sizes", "APPDB: Error Inserting Print Sizes: ");
  // Works on older rows only, so running it after the inserts does not affect the new sizes, even
  // where a new size of another lab has a similar name: rows are chosen by id and never by name.
  runGroup(db, RenamesText(), "APPDB: Updated PrintSize Data", "APPDB: Error Updating PrintSize: ");
  // Held as a std::string because the statement is used three times: it is run, and it is appended
  // to both the success and the failure text.
  const std::string printType = PrintTypeStatement();
  // Covers the whole table, not just the new rows. The sizes from kSizes were inserted with print
  // type 1 and keep it, so what changes is older data: a row with type 0 or NULL ends up with 1,
  // while one with type 2 stays as it is.
  runGroup(db, printType, "APPDB: Updating PrintSize Data: " + printType,
           "APPDB: Error Updating PrintSize.PrintType: " + printType);
}
