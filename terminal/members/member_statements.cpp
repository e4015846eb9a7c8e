#include "terminal/members/member_statements.h"

#include <array>

const Statement kFindMember{
    u"FindMember",
    u"select * from m_hyda where code=:code or lxdh=:ph",
    u"select * from m_hyda where code=:code or lxdh=:ph"};

// Validity is decided by the server's clock, never the workstation's.
const Statement kReadMemberCheckTime{
    u"ReadMemberCheckTime",
    u"select getdate()",
    u"select getdate()"};

// Locks the number's key range until the registration's bracket ends, so that two tills
// registering the same number at once cannot both find it free.
const Statement kCountMembersWithNumber{
    u"CountMembersWithNumber",
    u"select count(*) from m_hyda with (updlock, holdlock) where code=:code",
    u"select count(*) from m_hyda where code=:code"};

const Statement kInsertMember{
    u"InsertMember",
    u"insert into m_hyda (code,name,lxdh,cardtype,yxq,jf,bz,passd,zcrq) "
    u"values (:code,:name,:lxdh,:cardtype,:yxq,0,0,'0',:zcrq)",
    u"insert into m_hyda (code,name,lxdh,cardtype,yxq,jf,bz,passd,zcrq) "
    u"values (:code,:name,:lxdh,:cardtype,:yxq,0,0,'0',:zcrq)"};

std::span<const Statement> memberStatements()
{
    static const std::array all{kFindMember, kReadMemberCheckTime, kCountMembersWithNumber,
                                kInsertMember};
    return all;
}
