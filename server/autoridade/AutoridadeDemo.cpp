#include "server/autoridade/AutoridadeDemo.h"

#include "platform/core/Exception.h"
#include "platform/db/Connection.h"

#include <QDir>
#include <QFile>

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

} // namespace zelta::netdoubles
