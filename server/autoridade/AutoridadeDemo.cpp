#include "server/autoridade/AutoridadeDemo.h"

#include "platform/core/Exception.h"
#include "platform/db/Connection.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace zelta::netdoubles {

namespace {

void grava(const QString& arquivo, const QString& texto) {
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(texto.toUtf8()) < 0)
        throw Exception(
            QStringLiteral("Não foi possível gravar a configuração da SEFAZ de demonstração em %1.").arg(arquivo));
}

} // namespace

AutoridadeDemo::AutoridadeDemo(const QString& pasta, const QString& uf, SefazNFeDouble::Verificador verificaNotas,
                               SefazNFeDouble::Verificador verificaEventos)
    : pasta_(QDir(pasta).absolutePath()), sefaz_(std::move(verificaNotas)) {
    sefaz_.verificaEvento = std::move(verificaEventos);
    sefaz_.horaAtual = true;
    const QDir dir(pasta_);
    if (!QDir().mkpath(dir.filePath(QStringLiteral("xml"))))
        throw Exception(QStringLiteral("Não foi possível criar a pasta da SEFAZ de demonstração %1.").arg(pasta_));
    const QString servidores = dir.filePath(QStringLiteral("servidores.ini"));
    sefaz_.escreveServidores(servidores, uf);
    if (!QFile::exists(servidores))
        throw Exception(
            QStringLiteral("Não foi possível gravar a configuração da SEFAZ de demonstração em %1.").arg(servidores));
    const QString xml = dir.filePath(QStringLiteral("xml")) + u'/';
    for (const auto& [arquivo, secao] :
         {std::pair{"nfeConfig.ini", "NFE"}, std::pair{"cteConfig.ini", "CTE"}, std::pair{"mdfeConfig.ini", "MDFE"}}) {
        grava(dir.filePath(QString::fromLatin1(arquivo)),
              QStringLiteral("[%1]\nAmbiente=2\nArquivoServidoresHom=%2\nDiretorioXmlDestinatario=%3\n")
                  .arg(QString::fromLatin1(secao), servidores, xml));
    }
}

int AutoridadeDemo::conheceAutorizadas(db::Connection& conexao, int empresa) {
    db::Params p{db::Param{QStringLiteral("EMPRESA"), empresa, db::FieldType::Integer}};
    const db::Result notas =
        conexao.execute(QStringLiteral("SELECT CHAVE_ACESSO, NUMERO_PROTOCOLO FROM ZELTA_NFE.NOTA_FISCAL"
                                       " WHERE CODIGO_EMPRESA = :EMPRESA AND SITUACAO = 'A'"
                                       "   AND LENGTH(CHAVE_ACESSO) = 44 AND NUMERO_PROTOCOLO IS NOT NULL"),
                        p);
    for (const QVariantList& linha : notas.rows) sefaz_.autoriza(linha.value(0).toString(), linha.value(1).toString());
    return int(notas.rows.size());
}

int AutoridadeDemo::conheceTransportes(db::Connection& conexao, int empresa) {
    db::Params p{db::Param{QStringLiteral("EMPRESA"), empresa, db::FieldType::Integer}};
    const db::Result documentos = conexao.execute(
        QStringLiteral("SELECT CHAVE_ACESSO, NUMERO_PROTOCOLO, ARQUIVO_CTE FROM ZELTA_FIS.CTE"
                       " WHERE CODIGO_EMPRESA = :EMPRESA AND SITUACAO = 'A'"
                       "   AND LENGTH(CHAVE_ACESSO) = 44 AND NUMERO_PROTOCOLO IS NOT NULL"
                       " UNION ALL SELECT CHAVE_ACESSO, NUMERO_PROTOCOLO, ARQUIVO_MDFE FROM ZELTA_FIS.MDFE"
                       " WHERE CODIGO_EMPRESA = :EMPRESA AND SITUACAO_MDFE = 'A'"
                       "   AND LENGTH(CHAVE_ACESSO) = 44 AND NUMERO_PROTOCOLO IS NOT NULL"),
        p);
    // The digest the document was signed with, when its XML is kept.
    static const QRegularExpression digest(QStringLiteral("<DigestValue>([^<]*)</DigestValue>"));
    for (const QVariantList& linha : documentos.rows)
        sefaz_.autorizaTransporte(linha.value(0).toString(), linha.value(1).toString(),
                                  digest.match(linha.value(2).toString()).captured(1));
    return int(documentos.rows.size());
}

int AutoridadeDemo::conheceNotasEntrada(db::Connection& conexao, const QList<int>& autorizadas,
                                        const QList<int>& canceladas) {
    int conhecidas = 0;
    for (const bool cancelada : {false, true})
        for (const int nota : cancelada ? canceladas : autorizadas) {
            db::Params p{db::Param{QStringLiteral("NOTA"), nota, db::FieldType::Integer}};
            const db::Result r = conexao.execute(
                QStringLiteral("SELECT CHAVE_ACESSO_NFE FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA"
                               "   AND LENGTH(CHAVE_ACESSO_NFE) = 44"),
                p);
            if (r.rows.isEmpty()) continue;
            const QString chave = r.rows.first().value(0).toString();
            // The issuer's state, the year of the key and the note's own number make the protocol.
            sefaz_.autoriza(chave, QStringLiteral("1") + chave.left(4) + QStringLiteral("%1").arg(nota, 10, 10, QChar(u'0')));
            if (cancelada)
                sefaz_.respostaNota(chave, QStringLiteral("101"), QStringLiteral("Cancelamento de NF-e homologado"));
            ++conhecidas;
        }
    return conhecidas;
}

} // namespace zelta::netdoubles
