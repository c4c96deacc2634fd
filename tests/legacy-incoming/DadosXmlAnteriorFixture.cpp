/*
 * Prepares the database, a local manager double and a settings path for the XML dialog's tests,
 * and offers the helpers that drive it. Setup runs from the base outwards: the demo rows come
 * first, then the double, whose port is written into the branch's settings so that the dialog's
 * requests reach it. The import helper opens the dialog through the list's button and runs the
 * test's steps while it shows. The recording fixture skips that path and owns a dialog directly.
 */
#include "tests/legacy-incoming/DadosXmlAnteriorFixture.h"

#include <QRegularExpression>

#include "platform/core/CheckDigit.h"
#include "tests/support/DemoRows.h"

#include <QRegularExpression>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zelta::test {

void DadosXmlAnteriorTest::SetUp() {
    NotaEntradaAntigaTest::SetUp();
    carregaDemo(db, QStringLiteral("56_importacao_xml_anterior.sql"));
    gerenciador = std::make_unique<netdoubles::GerenciadorXmlDouble>(QStringLiteral("xml"), QStringLiteral("demo"));
    for (const QString& chave : {kChaveNFe400, kChaveNFe310}) gerenciador->documento(chave, documentoDemo(chave));
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.PARAMETROS SET XML_PORTA = %1 WHERE CODIGO_EMPRESA = 11")
                .arg(gerenciador->port()));
    // Kept for TearDown to put back. An unset and an empty variable both read as empty here, and
    // both end up unset.
    settingsAnterior_ = qgetenv("ZELTA_USER_SETTINGS");
    qputenv("ZELTA_USER_SETTINGS", QDir(pasta.path()).filePath(QStringLiteral("user.ini")).toLocal8Bit());
}

void DadosXmlAnteriorTest::TearDown() {
    if (settingsAnterior_.isEmpty())
        qunsetenv("ZELTA_USER_SETTINGS");
    else
        qputenv("ZELTA_USER_SETTINGS", settingsAnterior_);
    NotaEntradaAntigaTest::TearDown();
    gerenciador.reset();
}

QString DadosXmlAnteriorTest::documentoDemo(const QString& chave) {
    const QVariant v = db.value(QStringLiteral("SELECT ARQUIVO_XML FROM ZELTA_FIS.MDE_XMLNFE WHERE CHAVE = :C"),
                                {{QStringLiteral("C"), chave}});
    return v.typeId() == QMetaType::QByteArray ? QString::fromUtf8(v.toByteArray()) : v.toString();
}

QString DadosXmlAnteriorTest::cteNotaPapel() {
    static const QRegularExpression notas(QStringLiteral("<infNFe>.*</infNFe>"));
    // Another CT-e of the carrier, number 88413, under its own key.
    const QString chave43 = kChaveCTe300.left(25) + QStringLiteral("000088413") + kChaveCTe300.mid(34, 9);
    // The key keeps its first 25 digits, takes the nine of the new number (000088412 becomes
    // 000088413) and keeps the nine after it. That makes 43 digits; the 44th is worked out again
    // because the number changed.
    const QString chave = chave43 + QString::number(core::digitoModulo11(chave43));
    return documentoDemo(kChaveCTe300)
        .replace(kChaveCTe300, chave)
        .replace(QStringLiteral("<nCT>88412</nCT>"), QStringLiteral("<nCT>88413</nCT>"))
        .replace(QStringLiteral("<cDV>3</cDV>"), QStringLiteral("<cDV>") + chave.right(1) + QStringLiteral("</cDV>"))
        .replace(notas, QStringLiteral("<infNF><mod>01</mod><serie>1</serie><nDoc>3318</nDoc><dEmi>2026-12-16</dEmi>"
                                       "<vBC>0.00</vBC><vICMS>0.00</vICMS><vBCST>0.00</vBCST><vST>0.00</vST>"
                                       "<vProd>1250.40</vProd><vNF>1250.40</vNF><nCFOP>5102</nCFOP></infNF>"));
}

void DadosXmlAnteriorTest::importa(const std::function<void(TF_Dados_XML&)>& acao) {
    TF_Nota_Entrada& lista = abreLista();
    ASSERT_TRUE(F_Dados_XML);
    lista.Combo_Empresa->setKeyValue(11);
    // Registered before the click, which returns only once the modal dialog has closed.
    runner.expectForm<TF_Dados_XML>([&](TF_Dados_XML& d) {
        acao(d);
        d.close();
    });
    lista.btnImportaXMLClick(nullptr);
    runner.verify();
}

QString DadosXmlAnteriorTest::arquivo(const QString& nome, const QByteArray& bytes) {
    const QString caminho = QDir(pasta.path()).filePath(nome);
    // The name may carry a subfolder, such as coleta/outro.xml.
    QDir().mkpath(QFileInfo(caminho).path());
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    // f closes as it leaves scope, so the caller finds the bytes on disk.
    return caminho;
}

void GravacaoXmlAnteriorFixture::SetUp() {
    DadosXmlAnteriorTest::SetUp();
    carregaDemo(db, {"18_importacao_xml.sql", "57_importacao_xml_anterior_mapeamentos.sql",
                     "58_importacao_xml_anterior_gravacao.sql"});
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.SITUACAO_TRIBUTARIA SET CODIGO_TIPO_TRIBUTACAO = 1 "
                           "WHERE CODIGO_SITUACAO_TRIBUTARIA = '000'"));
    dados = std::make_unique<TF_Dados_XML>();
    dados->codEmpresa = 11;
}

void GravacaoXmlAnteriorFixture::TearDown() {
    // The dialog goes before the database and settings it was built on.
    dados.reset();
    DadosXmlAnteriorTest::TearDown();
}

QString GravacaoXmlAnteriorFixture::notasEItens() {
    return valor(QStringLiteral("SELECT (SELECT COUNT(*) FROM ZELTA_MAT.NOTA_ENTRADA) || '|' || "
                                "(SELECT COUNT(*) FROM ZELTA_MAT.ITEM_ENTRADA) FROM DUAL"))
        .toString();
}

} // namespace zelta::test
