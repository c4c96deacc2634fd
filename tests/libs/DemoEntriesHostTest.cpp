// Every window entry of the demo library, opened by the host on the demo
// database as the launcher opens it: the window its line names, on the
// document its line names. The host pictures each window and lists what it
// shows (--textos); the entries run side by side on copies of one demo
// database.
#include "tests/libs/HostRuns.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

namespace zelta::test {
namespace {

// One row of the table below, filled by position, so the order of the fields matters. `parte`
// comes last and has a default so that most rows can leave it out and ask for a whole-text match.
struct EntradaDemo {
    // Serves as the key throughout the test: compared with the names the host lists, passed to
    // --entry, used as the name of the row's own folder and as the key of its result. It must
    // therefore be unique and usable as a folder name; two rows with one name would share a
    // database copy, and the later result would replace the earlier.
    const char* entrada;
    // With nullptr the --company argument is left out altogether, rather than passed empty.
    const char* empresa; // --company, as the line names it; nullptr for the session's
    // Compared letter for letter with the class the host reports, so it carries its namespace
    // wherever the report does.
    const char* classe;  // the window's class
    // Read as UTF-8, which the accented texts need. The window's text is trimmed before the
    // comparison, so an outer blank can match only where `parte` is set: "5106 - " is found
    // because more text follows it on the same line.
    const char* campo;   // a text the window shows of the document the line names
    // Left false, the window's text must equal `campo`: a cell "41045" does not pass for order
    // "4104". Set, it is enough that the text contains it, as "romaneio 2601" within a printed
    // line.
    bool parte = false;  // the text is part of a longer one (a printed line, a caption)
};

// What each line of the launcher promises (libs/demo/entradas.txt), read off
// the demo rows the entry opens.
const EntradaDemo kEntradas[] = {
    {"ex_demo_gerenciador_edoc", "10", "zelta::TF_eDoc", "5001"},
    {"ex_demo_gerenciador_papel", "14", "zelta::TF_eDoc", "Supermercado Amambay S.A."},
    {"ex_demo_gerenciador_cte", "10", "zelta::TF_eDoc", "2841"},
    {"ex_demo_gerenciador_local", "11", "zelta::TF_eDoc_Nativo", "7101"},
    {"ex_demo_gerenciador_local_cte", "11", "zelta::TF_eDoc_Nativo", "5101"},
    {"ex_demo_gerenciador_local_mdfe", "11", "zelta::TF_eDoc_Nativo", "71101"},
    {"ex_demo_gerenciador_local_viagem", "11", "zelta::TF_eDoc_Nativo", "71101"},
    {"ex_demo_gerenciador_local_monitoramento", "11", "zelta::TF_eDoc_Nativo", "7105"},
    {"ex_demo_gerenciador_local_nfse", "11", "zelta::TF_eDoc_Nativo", "Agropecuária Três Barras Ltda"},
    {"ex_demo_layout_nota_fiscal", nullptr, "zelta::TF_LayoutNotaFiscal", "Factura PJC 18x18"},
    {"ex_demo_chave_nfse", nullptr, "zelta::TF_eDocSetaChaveNFSe", "48"},
    {"ex_demo_titulos_pagar", nullptr, "zelta::TF_Titulo_Pagar", "NP-0317"},
    {"ex_demo_motivos_devolucao", nullptr, "zelta::TF_MotivoDevolucao", "Produto fora da temperatura"},
    {"ex_demo_exportacao_manual", nullptr, "zelta::TF_DevolucaoExportacaoProdutosManual", "977001"},
    {"ex_demo_transferencia_master", nullptr, "zelta::TF_ExportacaoProdutosExpedidos", "982101"},
    {"ex_demo_devolucao_produtos", nullptr, "zelta::demo::DevolucaoProdutos", "978101"},
    {"ex_demo_detalhes_devolucao", nullptr, "zelta::TF_AprovacaoTituloPagarDetalhe", "19706-1"},
    {"ex_demo_bancos", nullptr, "zelta::TF_Banco", "BANCO DO BRASIL S.A."},
    {"ex_demo_devolucoes_frezzo", nullptr, "QDialog", "71560"},
    {"ex_demo_nota_entrada_glacen_ravelo", nullptr, "zelta::print::PreviewWindow", "JOAO BATISTA MORAES", true},
    {"ex_demo_nota_entrada_antiga", nullptr, "zelta::TF_Nota_Entrada", "Transportes Rio Pardo Ltda"},
    {"ex_demo_dados_xml_anterior", "11", "zelta::TF_Dados_XML", "Chave de Acesso"},
    {"ex_demo_dados_xml", "10", "zelta::TF_Dados_XML_Novo", "Chave de Acesso"},
    {"ex_demo_nota_entrada_antiga_conferencia", "11", "zelta::TF_Nota_Entrada_Detalhe",
     "Preço unitário acima da ordem de compra: 30,00 contra 28,75."},
    {"ex_demo_imprime_documento", nullptr, "zelta::TF_ImprimeDocumento", "Termo de Compromisso de Carga"},
    {"ex_demo_nfe_preparacao", nullptr, "zelta::TF_NFe_Msg", "Nota: 000031206"},
    {"ex_demo_multicte", "10", "zelta::TF_MultiCTe", "5120"},
    {"ex_demo_verifica_peso", nullptr, "zelta::TF_VerificaPeso", "5106 - ", true},
    {"ex_demo_titulo_receber", nullptr, "zelta::TF_Titulo_Receber_Novo_Detalhe", "12462/1"},
    {"ex_demo_titulos_receber", "10", "zelta::TF_Titulo_Receber_Novo", "12398/2"},
    {"ex_demo_devolucao_baixa", nullptr, "zelta::TF_Recebimento_Titulo", "Rede Carnes Nobres S.A."},
    {"ex_demo_devolucao_instrucao", nullptr, "zelta::TF_Instrucao_Titulo", "Abatimento devolução integral"},
    {"ex_demo_instrucao_titulo", nullptr, "zelta::TF_Instrucao_Titulo", "12451/1"},
    {"ex_demo_impressao_parametros_faturamento", nullptr, "zelta::TF_Faturamento_Impressao_Parametros",
     "Tipo de Impressão"},
    {"ex_demo_impressao_nota_saida", nullptr, "zelta::print::PreviewWindow", "Mercado Boa Carne Ltda", true},
    // Each print entry previews its layout on its load, past the print set-up a clerk confirms.
    {"ex_demo_impressao_nota_saida_frezzocp", nullptr, "zelta::print::PreviewWindow", "romaneio 2601", true},
    {"ex_demo_impressao_nota_saida_carnoval", nullptr, "zelta::print::PreviewWindow", "romaneio 6150", true},
    {"ex_demo_impressao_nota_saida_glacen", nullptr, "zelta::print::PreviewWindow", "romaneio 6145", true},
    {"ex_demo_impressao_nota_saida_glacen_ravelo", nullptr, "zelta::print::PreviewWindow", "romaneio 6145", true},
    {"ex_demo_impressao_nota_saida_glacen_tavesso", nullptr, "zelta::print::PreviewWindow", "romaneio 6145", true},
    {"ex_demo_impressao_nota_saida_glacen_continuo", nullptr, "zelta::print::PreviewWindow", "romaneio 6146", true},
    {"ex_demo_impressao_nota_saida_sorrada", nullptr, "zelta::print::PreviewWindow", "romaneio 6146", true},
    {"ex_demo_impressao_nota_saida_glacen_morendo", nullptr, "zelta::print::PreviewWindow", "romaneio 6146", true},
    {"ex_demo_impressao_nota_saida_calfora", nullptr, "zelta::print::PreviewWindow", "romaneio 6147", true},
    {"ex_demo_impressao_nota_saida_calforanorte", nullptr, "zelta::print::PreviewWindow", "romaneio 6147", true},
    {"ex_demo_impressao_nota_saida_camdrel", nullptr, "zelta::print::PreviewWindow", "45871", true},
    {"ex_demo_impressao_nota_saida_avulsa_servico_breltons", "11", "zelta::print::PreviewWindow", "4521", true},
    {"ex_demo_impressao_nota_saida_ribandra", nullptr, "zelta::print::PreviewWindow", "romaneio 2601", true},
    {"ex_demo_impressao_nota_saida_aurelca", nullptr, "zelta::print::PreviewWindow", "romaneio 6150", true},
    {"ex_demo_impressao_nota_saida_vastoro", nullptr, "zelta::print::PreviewWindow", "romaneio 6151", true},
    {"ex_demo_impressao_nota_saida_vitamor", nullptr, "zelta::print::PreviewWindow", "romaneio 6152", true},
    {"ex_demo_impressao_nota_saida_ombrel", nullptr, "zelta::print::PreviewWindow", "romaneio 6151", true},
    {"ex_demo_impressao_nota_saida_agrelon", nullptr, "zelta::print::PreviewWindow", "romaneio 6153", true},
    {"ex_demo_impressao_nota_saida_camdrelnovo", nullptr, "zelta::print::PreviewWindow", "45871", true},
    {"ex_demo_impressao_nota_saida_dunvale", nullptr, "zelta::print::PreviewWindow", "romaneio 6150", true},
    {"ex_demo_impressao_nota_saida_primoza", nullptr, "zelta::print::PreviewWindow", "romaneio 2601", true},
    {"ex_demo_importacao_xml", "10", "zelta::TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo",
     "Salinas Pantanal Sal Grosso Ltda"},
    {"ex_demo_importacao_xml_310", "10", "zelta::TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo", "49102"},
    {"ex_demo_importacao_xml_310_cte", nullptr, "zelta::TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo", "7750"},
    {"ex_demo_importacao_xml_200", "10", "zelta::importacaoxml::TF_Nota_Entrada_DE_PARA_Produtos",
     "Embalagens Guaicurus Ltda"},
    {"ex_demo_nota_entrada_xml", "10", "zelta::TF_Nota_Entrada_Novo", "Transportes Rota do Pantanal Ltda"},
    // The seasoning note itself, opened from the list to be closed.
    {"ex_demo_nota_entrada_fechamento", "10", "zelta::TF_Nota_Entrada_Detalhe_Novo", "48215"},
    {"ex_demo_notas_faturadas", nullptr, "zelta::TF_Faturamento", "5104"},
    {"ex_demo_notas_faturadas_agri", "13", "zelta::TF_Nota_Faturada", "Romaneio: 5117", true},
    {"ex_demo_receituarios", "13", "zelta::TF_Nota_Faturada", "Romaneio: 5118", true},
    {"ex_demo_cupons_pdv", nullptr, "zelta::TF_CuponsPDV", "Cupons do PDV 81"},
    {"ex_demo_cupons_nfce", nullptr, "zelta::TF_CuponsPDV", "Cupons do PDV 82"},
    {"ex_demo_cupons_pdv_local", nullptr, "zelta::TF_CuponsPDV", "Cupons do PDV 111"},
    {"ex_demo_pedido", "10", "zelta::TF_DigitacaoPedidoDetalhe", "4104"},
    {"ex_demo_pedido_rede", nullptr, "zelta::TF_DigitacaoPedidoDetalhe", "4201"},
    {"ex_demo_digitacao_pedido", "10", "zelta::TF_DigitacaoPedido", "(10) Frigorífico Pantanal Carnes Ltda"},
    {"ex_demo_pedido_novo", "10", "zelta::TF_DigitacaoPedidoDetalhe", "Incompleto"},
    {"ex_demo_solicitacao_credito", "10", "zelta::TF_Solicita_Alteracao_Limite_Credito",
     "Churrascaria Pantaneira Ltda"},
    {"ex_demo_liberacao_preco", "10", "zelta::TF_LiberacaoPreco", "Picanha bovina resfriada"},
    {"ex_demo_pedido_refaturamento", nullptr, "zelta::TF_DigitacaoPedido", "4001"},
    {"ex_demo_titulos_adiantamento", nullptr, "zelta::TF_Nota_Entrada_Detalhe_Titulo_Adiantamento", "AD-731"},
    {"ex_demo_consulta_cadastro", nullptr, "zelta::TF_SEFAZ", "03.456.789/0001-88"},
    {"ex_demo_pesquisa_cep", nullptr, "zelta::TF_CEP", "Pesquisa CEP"},
    {"ex_demo_consulta_cadastro_componente", "11", "zelta::TF_SEFAZ", "71.239.845/0001-82"},
    {"ex_demo_consulta_cliente_expedicao", nullptr, "zelta::TF_ExpedicaoNovoConsultaClienteSefaz", "5102", true},
    {"ex_demo_gera_nota_distribuicao", nullptr, "zelta::distribuicao::TF_Gera_Nota_Saida", "Costela bovina em tiras"},
    {"ex_demo_distribuicao_marchant", nullptr, "zelta::TF_DistribuicaoMarchant", "31030"},
    {"ex_demo_distribuicao_marchant_peso", nullptr, "zelta::TF_DistribuicaoMarchantPeso", "31030"},
};

// Looks through what the host printed under --textos, one shown text to a line: the word texto, a
// tab, where the text stands, a tab, the text. The first line that fits settles it, wherever in
// the window it stands; the place is not compared, so a value moved to another control still
// passes.
bool mostra(const QString& saida, const EntradaDemo& e) {
    const QString campo = QString::fromUtf8(e.campo);
    for (const QString& linha : saida.split(QLatin1Char('\n'))) {
        if (!linha.startsWith(QLatin1String("texto\t"))) continue;
        // Takes everything from the third field to the end of the line, so a text with tabs of its
        // own stays whole. A line with fewer than two tabs yields an empty text, which matches no
        // row since every `campo` has content.
        const QString texto = linha.section(QLatin1Char('\t'), 2).trimmed();
        if (e.parte ? texto.contains(campo) : texto == campo) return true;
    }
    return false;
}

// Cells of columns that hold codes and document numbers showing decimals, as
// an amount would ("4.103,00" for account 4103).
QStringList codigosComoValor(const QString& saida) {
    // Matched against one line at a time and anchored at both ends. The place must end in one of
    // these column titles, exactly as written between brackets, and the value must have a comma
    // followed by digits: under [Pedido], "4.103,00" is caught, while "4103", "4.103" and
    // "12398/2" are not. Amount columns such as a price are left alone because their titles are
    // not in the list; a new code column is checked only once its title is added.
    static const QRegularExpression celula(
        QStringLiteral(R"(^texto\t[^\t]*\[(Código|Pedido|Nota|Cliente|Fornecedor|Romaneio|Empresa)\]\t(-?[0-9.]+,[0-9]+)$)"));
    QStringList achados;
    for (const QString& linha : saida.split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch m = celula.match(linha);
        // Keeps title and value together, as "Pedido: 4.103,00", so that a failure tells which
        // column is wrong.
        if (m.hasMatch()) achados << m.captured(1) + QStringLiteral(": ") + m.captured(2);
    }
    // Empty when no code is shown as an amount, which is what the test expects of each window.
    return achados;
}

// Goes in stages that depend on one another: the table is held against the host's own list, one
// database is made, each row gets a run on a copy of it, and only when the runs are back are they
// judged. The ASSERTs guard what later steps need and end the test at once; the EXPECTs let it go
// on, so one run can report several faults of a window.
TEST(DemoEntries, EveryEntryOpensItsWindowOnTheDocumentItsLineNames) {
    // Every window entry the demo library exports has its line here, and no other.
    const HostRun lista = runHost({QStringLiteral("--lib"), QStringLiteral("demo"), QStringLiteral("--list")});
    ASSERT_EQ(lista.exitCode, 0) << lista.errors.toStdString();
    // Sets make the order of the list irrelevant and allow the comparison both ways: a new entry
    // without a row fails, and so does a row whose entry was renamed or removed.
    QSet<QString> exportadas;
    for (const QString& linha : lista.output.split(QLatin1Char('\n')))
        if (linha.startsWith(QLatin1String("janela "))) exportadas.insert(linha.mid(7).trimmed());
    QSet<QString> tabeladas;
    for (const EntradaDemo& e : kEntradas) tabeladas.insert(QString::fromLatin1(e.entrada));
    for (const QString& nome : exportadas)
        EXPECT_TRUE(tabeladas.contains(nome)) << nome.toStdString() << " is exported but not checked here";
    for (const QString& nome : tabeladas)
        EXPECT_TRUE(exportadas.contains(nome)) << nome.toStdString() << " is checked here but not exported";

    // One demo database, made by the host as on a first start.
    QTemporaryDir raiz;
    // Everything below lies under this folder, which is deleted with its contents when `raiz` goes
    // out of scope, so it has to outlive all the runs.
    ASSERT_TRUE(raiz.isValid());
    const QDir base(raiz.filePath(QStringLiteral("base")));
    // Naming a QDir does not create it, and the temporary folder starts out empty.
    QDir().mkpath(base.path());
    // No --entry here, so it is the launcher that is pictured. The run has to end well before any
    // copy is made, as each entry's database is copied from this folder.
    const HostRun primeira =
        runHost({QStringLiteral("--db"), base.filePath(QStringLiteral("zelta.db")), QStringLiteral("--lib"),
                 QStringLiteral("demo"), QStringLiteral("--screenshot"), base.filePath(QStringLiteral("lancador.png"))},
                base.path());
    ASSERT_EQ(primeira.exitCode, 0) << primeira.errors.toStdString();

    // Each entry on its own copy, a few at a time.
    std::vector<HostCall> chamadas;
    // Only prepares the calls; nothing is started until they are handed over together. Exactly one
    // call is added per row, in table order, which the pairing of results by index relies on.
    for (const EntradaDemo& e : kEntradas) {
        const QDir pasta(raiz.filePath(QString::fromLatin1(e.entrada)));
        QStringList argumentos{QStringLiteral("--db"), pasta.filePath(QStringLiteral("zelta.db")),
                               QStringLiteral("--lib"), QStringLiteral("demo")};
        if (e.empresa) argumentos << QStringLiteral("--company") << QString::fromLatin1(e.empresa);
        argumentos << QStringLiteral("--entry") << QString::fromLatin1(e.entrada) << QStringLiteral("--screenshot")
                   << pasta.filePath(QStringLiteral("janela.png")) << QStringLiteral("--textos");
        // The copying is stored with the call and runs after this turn of the loop is over, so
        // both folders are captured by value; a reference to `pasta` would be left dangling.
        chamadas.push_back({argumentos,
                            pasta.path(),
                            [base, pasta] { copyDemoDatabase(base.path(), pasta.path()); },
                            {}});
    }
    const std::vector<HostRun> corridas = runHosts(chamadas);
    // Keyed by entry name so that the certificate checks at the end can pick their runs without
    // knowing their place in the table.
    std::map<QString, HostRun> resultados;
    for (std::size_t i = 0; i < std::size(kEntradas); ++i)
        resultados[QString::fromLatin1(kEntradas[i].entrada)] = corridas[i];

    for (const EntradaDemo& e : kEntradas) {
        SCOPED_TRACE(e.entrada);
        const HostRun& r = resultados[QString::fromLatin1(e.entrada)];
        // A failed run ends the test here, so the rows after it go unjudged until it is put right.
        ASSERT_EQ(r.exitCode, 0) << r.errors.toStdString();
        // The host reports the pictured window on its error stream, as in: zelta-host: janela
        // zelta::TF_Banco "title". The capture stops at the blank before the quote, and the first
        // such report is the one that counts.
        const QRegularExpression janela(QStringLiteral("zelta-host: janela (\\S+) \""));
        const QRegularExpressionMatch m = janela.match(r.errors);
        ASSERT_TRUE(m.hasMatch()) << "no window was pictured: " << r.errors.toStdString();
        EXPECT_EQ(m.captured(1).toStdString(), e.classe) << r.errors.toStdString();
        // ORA- opens an Oracle error message. A window can open and the host end with 0 although
        // one of its queries failed, so the log is searched as well.
        EXPECT_FALSE(r.errors.contains(QStringLiteral("ORA-"))) << r.errors.toStdString();
        EXPECT_TRUE(mostra(r.output, e)) << "the window does not show \"" << e.campo << "\"";
        // Comparing the joined list with an empty text, rather than counting it, makes a failure
        // print each offending cell.
        EXPECT_EQ(codigosComoValor(r.output).join(QStringLiteral("; ")).toStdString(), "") << "codes shown as amounts";
    }

    // The manager windows reach the demo's manager stand-in: the certificate's
    // validity is read from it, and no certificate line says it could not be asked.
    static const QRegularExpression validade(QStringLiteral(R"(^texto\tlblInfoDataCertificado\t\d{2}/\d{2}/\d{4} 00:00:00$)"),
                                             QRegularExpression::MultilineOption);
    // Uses the outputs already gathered and starts no new run. The three entries cover both
    // manager classes, TF_eDoc for company 10 and TF_eDoc_Nativo for company 11.
    for (const char* entrada : {"ex_demo_gerenciador_edoc", "ex_demo_gerenciador_cte", "ex_demo_gerenciador_local_nfse"}) {
        SCOPED_TRACE(entrada);
        const QString saida = resultados[QString::fromLatin1(entrada)].output;
        // Here the whole output is searched at once, so the pattern needs the multiline option for
        // its anchors to mean the ends of a line. It asks for the shape of a date at midnight, not
        // for a particular day, so renewing the demo's certificate does not break it.
        EXPECT_TRUE(validade.match(saida).hasMatch()) << "no certificate validity from the manager";
        EXPECT_FALSE(saida.contains(QStringLiteral("Não foi possível localizar o certificado digital")));
    }
}

} // namespace
} // namespace zelta::test
