#include "dm/commandstate.h"

namespace {

struct Choice {
    int code;
    const char* caption;
};

// The first choice the user has sets code, caption and flag. With neither the slot is cleared: a code
// kept from an earlier login in this run would let the shortcut open a module this user lacks.
void choose(CommandSlot& slot, const std::function<bool(int)>& has, Choice first, Choice other) {
    slot = CommandSlot();
    for (const Choice& c : {first, other}) {
        if (!has(c.code)) continue;
        slot.tag = c.code;
        slot.caption = QString::fromUtf8(c.caption);
        slot.visible = true;
        return;
    }
}

}  // namespace

void CommandState::apply(const std::function<bool(int)>& has, bool demoData) {
    choose(TBtn_ComKH, has, {6061, "客户管理"}, {6104, "我的客户"});
    choose(TBtn_Bussiness, has, {6019, "联系记录"}, {6108, "我的联系"});
    choose(TBtn_SalesChance, has, {6017, "报价单"}, {6103, "我的报价"});
    choose(TBtn_SalesBill, has, {6025, "销售单"}, {6102, "我的销售"});
    Pnl_QuickSearchVisible = TBtn_ComKH.visible;
    choose(TBtn_Salejournal, has, {6089, "业务日志"}, {6090, "我的日志"});
    TBtn_Myfiles = CommandSlot();
    if (has(4990)) {
        TBtn_Myfiles.tag = 4990;
        TBtn_Myfiles.visible = true;
    }

    TBtn_TopTool_ZHGL.visible = false;
    // 7003 is the product command's code even for a user without the module, as it always was; the
    // caption of the warehouse group goes with the group.
    TBtn_TopTool_CPKC = CommandSlot();
    TBtn_TopTool_CPKC.tag = 7003;
    if (has(7003)) TBtn_TopTool_CPKC.visible = true;
    // The warehouse group wins over the product module: it is tested second.
    if (has(-6048)) {
        TBtn_TopTool_CPKC.caption = QString::fromUtf8("仓库管理");
        TBtn_TopTool_CPKC.visible = true;
        TBtn_TopTool_CPKC.tag = 6048;
    }
    if (has(6028)) TBtn_TopTool_ZHGL.visible = true;
    if (TBtn_TopTool_CPKC.visible || TBtn_TopTool_ZHGL.visible) TBtn_Myfiles.visible = false;
    // These commands are reached through the top bar's hubs in this layout; their codes stay.
    for (CommandSlot* s : {&TBtn_Bussiness, &TBtn_SalesChance, &TBtn_SalesBill, &TBtn_Salejournal})
        s->visible = false;

    TBtn_TopTool_Service = CommandSlot();
    if (has(6012)) {
        TBtn_TopTool_Service.tag = 6012;
        TBtn_TopTool_Service.caption = QString::fromUtf8("服务单");
    } else if (has(6109)) {
        TBtn_TopTool_Service.tag = 6109;
        TBtn_TopTool_Service.caption = QString::fromUtf8("我的服务单");
    }

    for (CommandSlot* s : {&TBtn_HTGLX, &TBtn_HTGLC}) {
        s->visible = false;
        s->tag = 0;
    }
    TBtn_TopTool_ClearDate.visible = demoData;
    Sbtn_TopTool_ClearDate.visible = demoData;
}
