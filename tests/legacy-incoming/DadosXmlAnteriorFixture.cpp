#include "tests/legacy-incoming/DadosXmlAnteriorFixture.h"

#include "tests/support/DemoRows.h"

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

void DadosXmlAnteriorTest::importa(const std::function<void(TF_Dados_XML&)>& acao) {
    TF_Nota_Entrada& lista = abreLista();
    ASSERT_TRUE(F_Dados_XML);
    lista.Combo_Empresa->setKeyValue(11);
    runner.expectForm<TF_Dados_XML>([&](TF_Dados_XML& d) {
        acao(d);
        d.close();
    });
    lista.btnImportaXMLClick(nullptr);
    runner.verify();
}

QString DadosXmlAnteriorTest::arquivo(const QString& nome, const QByteArray& bytes) {
    const QString caminho = QDir(pasta.path()).filePath(nome);
    QDir().mkpath(QFileInfo(caminho).path());
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return caminho;
}

} // namespace zelta::test
