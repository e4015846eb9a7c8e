/*
 * Declares the identity module's named SQL statements, each holding a name followed by the same
 * query in two dialects: the first for SQL Server (insert without into, SUBSTRING), the second for
 * a store that needs insert into, substr and explicit trimming. Callers bind the named parameters
 * (:A, :B, :uid, :id) before running. identityStatements returns all eight in declaration order.
 */
#include "terminal/identity/identity_statements.h"

// The hardware id and the operator id are bound, never spliced into the text.
const Statement kFreePosCount{
    u"FreePosCount",
    u" select count(*) from m_freepos where hardid=:A",
    u"select count(*) from m_freepos where hardid=:A",
};

const Statement kFreePosInsert{
    u"FreePosInsert",
    u"insert m_freepos (hardid) values(:A)",
    u"insert into m_freepos (hardid) values(:A)",
};

const Statement kPosListEnrol{
    u"PosListEnrol",
    u"select macid,posid,workid from m_poslist where hardid =:A",
    u"select macid,posid,workid from m_poslist where hardid =:A",
};

const Statement kPosListContext{
    u"PosListContext",
    u"select * from m_poslist where hardid=:A",
    u"select * from m_poslist where hardid=:A",
};

const Statement kMacProfile{
    u"MacProfile",
    u"select * from m_mac where macid=:A",
    u"select * from m_mac where macid=:A",
};

// power61 is the first character of quanxian6, which LookupOperator reads to refuse an operator;
// the second text trims trailing blanks on both sides and compares without regard to case.
const Statement kOperatorLookup{
    u"OperatorLookup",
    u"select id,user_name,user_pwd,SUBSTRING(quanxian6,1,1) power61 from login \r\n"
    u"where user_code=:uid and ( id=1 or  ispos=1 )",
    // SQL Server ignores trailing blanks when it compares texts.
    u"select id,user_name,user_pwd,substr(quanxian6,1,1) power61 from login "
    u"where rtrim(user_code,' ')=rtrim(:uid,' ') collate nocase and ( id=1 or ispos=1 )",
};

const Statement kOperatorPermissions{
    u"OperatorPermissions",
    u"select quanxian6 from login where id= :id",
    u"select quanxian6 from login where id= :id",
};

const Statement kOperatorPasswordUpdate{
    u"OperatorPasswordUpdate",
    u"update login  set user_pwd=:B where id=:A",
    u"update login set user_pwd=:B where id=:A",
};

std::span<const Statement> identityStatements()
{
    // Built on the first call from copies of the statements above; being static, the array
    // outlives the call, so the returned span stays valid.
    static const Statement all[] = {kFreePosCount,   kFreePosInsert,   kPosListEnrol,
                                    kPosListContext, kMacProfile,      kOperatorLookup,
                                    kOperatorPermissions, kOperatorPasswordUpdate};
    return all;
}
