#include "server/StandIns.h"

#include "platform/db/oracompat/EmbeddedConnection.h"

#include <QHash>
#include <utility>

namespace zelta::server {

using namespace db::oracompat;

namespace {

// Screen situation codes of the windows that filter notes by situation: the
// description each window shows and the colour its rows take.
const QHash<QString, std::pair<QString, QString>>& situacoesTelas() {
    static const QHash<QString, std::pair<QString, QString>> s = {
        {QStringLiteral("E"), {QStringLiteral("Em Emissão"), QStringLiteral("clBlue")}},
        {QStringLiteral("A"), {QStringLiteral("Emitida"), QStringLiteral("clWindowText")}},
        {QStringLiteral("C"), {QStringLiteral("Cancelada"), QStringLiteral("clRed")}},
        // Purple, as a colour number (blue in the high byte).
        {QStringLiteral("R"), {QStringLiteral("Denegada"), QStringLiteral("8388736")}},
        // The incoming-invoice list's boxes (abertas, advertências, divergentes,
        // fechadas, awaiting analysis and analysed).
        {QStringLiteral("D"), {QStringLiteral("Abertas"), QStringLiteral("clBlue")}},
        {QStringLiteral("V"), {QStringLiteral("Advertências"), QStringLiteral("$000080FF")}},
        {QStringLiteral("I"), {QStringLiteral("Divergentes"), QStringLiteral("clRed")}},
        {QStringLiteral("F"), {QStringLiteral("Fechadas"), QStringLiteral("clGreen")}},
        {QStringLiteral("O"), {QStringLiteral("Ag. Análise"), QStringLiteral("clPurple")}},
        {QStringLiteral("L"), {QStringLiteral("Analisado"), QStringLiteral("clTeal")}},
    };
    return s;
}

QString usuarioAplicacao(const RoutineCall& call) {
    const QVariant v = call.session.packageState.value(QString::fromLatin1(kUsuario));
    return v.isNull() || !v.isValid() ? call.session.userName : v.toString();
}

} // namespace

// ZELTA_NFE.DESCRICAO_SITUACAO_TELAS(SITUACAO in out, COR_LABEL out): the
// description and colour of a screen situation code; an unknown code keeps
// its text and takes the window-text colour.
// ZELTA_NFE.DESCRICAO_FORMA_EMISSAO(form): the name of an NF-e emission form.
// ZELTA.PERMISSAO_EMPRESA(company): 1 when the application user may see the
// company (listed for it in ZELTA.USUARIO_EMPRESA, or listed for none), else 0.
void registerDescricaoSituacaoTelas(RoutineRegistry& registry) {
    Routine telas;
    telas.name = QStringLiteral("ZELTA_NFE.DESCRICAO_SITUACAO_TELAS");
    telas.kind = Routine::Procedure;
    telas.params = {{QStringLiteral("SITUACAO"), db::ParamDirection::InOut, SqlType::text(100)},
                    {QStringLiteral("COR_LABEL"), db::ParamDirection::Out, SqlType::text(30)}};
    telas.body = [](RoutineCall& call) -> QVariant {
        const QString codigo = call.args.value(0).toString();
        const auto it = situacoesTelas().constFind(codigo);
        if (it == situacoesTelas().constEnd()) {
            call.args[1] = QStringLiteral("clWindowText");
            return QVariant();
        }
        call.args[0] = it->first;
        call.args[1] = it->second;
        return QVariant();
    };
    registry.add(telas);

    Routine forma;
    forma.name = QStringLiteral("ZELTA_NFE.DESCRICAO_FORMA_EMISSAO");
    forma.kind = Routine::Function;
    forma.params = {{QStringLiteral("P_FORMA_EMISSAO"), db::ParamDirection::In, SqlType::of(SqlType::Number)}};
    forma.returnType = SqlType::text(100);
    forma.body = [](RoutineCall& call) -> QVariant {
        static const QHash<int, QString> nomes = {
            {1, QStringLiteral("Normal")},          {2, QStringLiteral("Contingência FS")},
            {3, QStringLiteral("Contingência SCAN")}, {4, QStringLiteral("Contingência EPEC")},
            {5, QStringLiteral("Contingência FS-DA")}, {6, QStringLiteral("Contingência SVC-AN")},
            {7, QStringLiteral("Contingência SVC-RS")}, {9, QStringLiteral("Contingência Off-Line NFC-e")},
        };
        const QVariant v = call.args.value(0);
        if (v.isNull()) return QVariant();
        return nomes.value(v.toInt(), v.toString());
    };
    registry.add(forma);

    Routine permissao;
    permissao.name = QStringLiteral("ZELTA.PERMISSAO_EMPRESA");
    permissao.kind = Routine::Function;
    permissao.params = {{QStringLiteral("P_CODIGO_EMPRESA"), db::ParamDirection::In, SqlType::of(SqlType::Number)}};
    permissao.returnType = SqlType::number(1);
    permissao.body = [](RoutineCall& call) -> QVariant {
        // A list calls this once per row it scans: the answer is kept for the
        // session and asked again only when the user, the current company or
        // any row of the database changed since.
        const QString usuario = usuarioAplicacao(call).toUpper();
        const QVariant empresaAtual = call.session.packageState.value(QString::fromLatin1(kEmpresa));
        auto* embutida = dynamic_cast<EmbeddedConnection*>(&call.connection);
        const quint64 versao = embutida ? embutida->dataVersion() : 0;
        const QString chaveCache = QStringLiteral("ZELTA.PERMISSAO_EMPRESA#CACHE");
        QVariantMap cache = call.session.packageState.value(chaveCache).toMap();
        if (!embutida || cache.value(QStringLiteral("USUARIO")).toString() != usuario ||
            cache.value(QStringLiteral("EMPRESA")) != empresaAtual ||
            cache.value(QStringLiteral("VERSAO")).toULongLong() != versao) {
            cache = {{QStringLiteral("USUARIO"), usuario},
                     {QStringLiteral("EMPRESA"), empresaAtual},
                     {QStringLiteral("VERSAO"), versao}};
        }
        const QVariant empresa = call.args.value(0);
        const QString chave = QStringLiteral("E") + empresa.toString();
        const auto guardada = cache.constFind(chave);
        if (guardada != cache.constEnd()) return *guardada;
        db::Params p{db::Param{QStringLiteral("USUARIO"), usuario, db::FieldType::Unknown, db::ParamDirection::In},
                     db::Param{QStringLiteral("EMPRESA"), empresa, db::FieldType::Unknown, db::ParamDirection::In}};
        const db::Result r = call.connection.execute(
            QStringLiteral("SELECT COUNT(*), SUM(DECODE(CODIGO_EMPRESA, :EMPRESA, 1, 0)) FROM ZELTA.USUARIO_EMPRESA "
                           "WHERE UPPER(USERNAME) = :USUARIO"),
            p);
        const QVariantList linha = r.rows.value(0);
        const int todas = linha.value(0).toInt();
        const int esta = linha.value(1).toInt();
        const QVariant resposta = todas == 0 || esta > 0 ? 1 : 0;
        cache.insert(chave, resposta);
        call.session.packageState.insert(chaveCache, cache);
        return resposta;
    };
    registry.add(permissao);
}

} // namespace zelta::server
