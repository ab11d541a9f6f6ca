#include "pickers/commonpicks.h"

namespace picks {

RecordPick businessCompany(const char* nameCaption, const char* contactCaption, int caller) {
    return {.table = 6061,
            .columns = {{QStringLiteral("sName"), QString::fromUtf8(nameCaption)},
                        {QStringLiteral("sMainlm"), QString::fromUtf8(contactCaption)},
                        {QStringLiteral("sSpelling"), QStringLiteral("拼音码")},
                        {QStringLiteral("sResponPeople"), QStringLiteral("业务员")},
                        {QStringLiteral("sWritePeople"), QStringLiteral("客服")}},
            .returns = {0, 1},
            .maxChoices = 1,
            .caller = caller};
}

RecordPick ownCompany(const char* nameCaption, const char* numberCaption, int caller) {
    return {.table = 6063,
            .columns = {{QStringLiteral("sName"), QString::fromUtf8(nameCaption), 168},
                        {QStringLiteral("sNo"), QString::fromUtf8(numberCaption), 108},
                        {QStringLiteral("sAddoffice"), QStringLiteral("办公地址"), 220}},
            .maxChoices = 1,
            .title = QStringLiteral("本单位信息"),
            .filter = QStringLiteral(" (sName<>'') AND "),
            .caller = caller};
}

RecordPick priceList(int caller) {
    return {.table = 6100,
            .columns = {{QStringLiteral("shabitus"), QStringLiteral("状态"), 86},
                        {QStringLiteral("sName"), QStringLiteral("名称"), 180},
                        {QStringLiteral("sSortName"), QStringLiteral("类别"), 128},
                        {QStringLiteral("dBegDate"), QStringLiteral("生效日期"), 90},
                        {QStringLiteral("dEndDate"), QStringLiteral("截至日期"), 90},
                        {QStringLiteral("sDept"), QStringLiteral("制表部门"), 80},
                        {QStringLiteral("sEmAgent"), QStringLiteral("制表人"), 78}},
            .returns = {3},
            .maxChoices = 1,
            .title = QStringLiteral("生效中的价格表"),
            .filter = QStringLiteral(" (shabitus='已生效') AND "),
            .caller = caller};
}

RecordPick salesContract(int caller) {
    return {.table = 7001,
            .columns = {{QStringLiteral("shabitus"), QStringLiteral("状态"), 70},
                        {QStringLiteral("sNo"), QStringLiteral("合同编号"), 140},
                        {QStringLiteral("sName"), QStringLiteral("销售合同名称"), 120},
                        {QStringLiteral("sConCompany"), QStringLiteral("合同甲方"), 180},
                        {QStringLiteral("sServiceCompany"), QStringLiteral("合同乙方"), 180},
                        {QStringLiteral("sReserve1"), QStringLiteral("业务员"), 78}},
            .returns = {1},
            .maxChoices = 1,
            .title = QStringLiteral("进行中销售合同"),
            .filter = QStringLiteral(" (shabitus='进行中') AND "),
            .caller = caller};
}

RecordPick campaign(int table, bool promotion, int caller) {
    return {.table = table,
            .columns = {{QStringLiteral("sHabitus"), QStringLiteral("状态"), 86},
                        {QStringLiteral("sName"),
                         promotion ? QStringLiteral("促销活动主题") : QStringLiteral("营销计划任务"), 188},
                        {QStringLiteral("dBegdate"), QStringLiteral("开始日期"), 90},
                        {QStringLiteral("dEnddate"), QStringLiteral("结束日期"), 90},
                        {QStringLiteral("sNo"),
                         promotion ? QStringLiteral("活动编号") : QStringLiteral("计划编号"), 108}},
            .returns = {1},
            .maxChoices = 1,
            .title = promotion ? QStringLiteral("进行的促销活动") : QStringLiteral("进行的营销计划"),
            .filter = QStringLiteral(" (shabitus='进行中') AND "),
            .caller = caller};
}

}  // namespace picks
