// The mapping form's "&Grava": the checks made before anything is written,
// then the incoming invoice, its items, the mappings remembered for the
// supplier, the cost distribution, purchase orders, payable titles and
// referenced documents, all in one transaction. The clerk hears of success
// only once it is committed.
#include "frame/U_DataModule_Library.h"
#include "frame/U_Texto.h"
#include "frame/U_ZELTA.h"
#include "incoming/xmlimport/RegrasGravacaoXml.h"
#include "incoming/xmlimport/U_ImportacaoXmlChave.h"
#include "legacy-incoming/xmlimport/U_Dados_XML.h"
#include "legacy-incoming/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V3.h"
#include "platform/core/Exception.h"
#include "platform/db/Transaction.h"
#include "platform/net/Xml.h"
#include "platform/ui/Dialogs.h"


namespace zelta {

using Form = TF_Nota_Entrada_DE_PARA_Produtos_V3;
using Binds = QList<std::pair<QString, QVariant>>;
namespace xml = net::xml;

namespace {

// A number of the document as its XML writes it (decimal point); empty is 0.
core::Decimal decimalXml(const QString& texto) {
    // Surrounding blanks are dropped before the test, so a field holding nothing but spaces counts
    // as 0 like an absent one.
    const QString t = texto.trimmed();
    if (t.isEmpty()) return core::Decimal();
    // Text that doesn't parse raises instead of becoming 0, so a damaged amount stops the save.
    // When gravaNotaEntrada is the one reading it, the exception passes through the rollback in
    // B_GravaClick and nothing of the invoice stays.
    const std::optional<core::Decimal> v = core::Decimal::tryParse(t);
    if (!v) throw Exception(QStringLiteral("'") + texto + QStringLiteral("' não é um valor numérico válido"));
    return *v;
}
QVariant numeroXml(const QString& texto) { return decimalXml(texto).toVariant(); }
// Half-even rounding to cents: 2.345 becomes 2.34 and 2.355 becomes 2.36. The checks below round
// both sides of a comparison with it, so they differ by whole cents or not at all.
core::Decimal centavos(const core::Decimal& v) { return v.rounded(2, core::Rounding::HalfEven); }
// Pads a tax situation code to the width its lookup uses: "40" becomes "040". A code that already
// has three or more characters keeps them.
QString zeros3(const QString& codigo) { return codigo.trimmed().rightJustified(3, u'0'); }
// Blank text is stored as NULL; text with content goes out as it came, untrimmed.
QVariant nuloSeVazio(const QString& texto) { return texto.trimmed().isEmpty() ? QVariant() : QVariant(texto); }

// Runs one statement with its values bound by name. Every name in the list must occur as a
// parameter in the SQL, so a list shared by two statements has to be cut down for the one that
// uses fewer, as gravaConversoesEMapeamentos does with its key.
void executa(const QString& sql, const Binds& binds) {
    db::Query q(DataBaseName());
    q.sql().setText(sql);
    for (const auto& [nome, valor] : binds) q.paramByName(nome).setValue(valor);
    q.execSql();
}

// "INSERT INTO tabela (c1, ...) VALUES (:c1, ...)" of the named values plus
// the constant columns, run as the anonymous block the server expects.
void insere(const QString& tabela, const Binds& valores, const QString& constantes = {}, const QString& valoresConst = {}) {
    // The column name doubles as the parameter name, so a column may appear once in the list.
    // Values {A, B} with constants ", C" and ", 1" give "(A, B, C) VALUES (:A, :B, 1)". Both
    // constant strings must start with a comma and keep the same order and number of entries,
    // since nothing here checks that they line up.
    QStringList colunas, nomes;
    for (const auto& [nome, valor] : valores) {
        colunas << nome;
        nomes << u':' + nome;
    }
    QString sql = QStringLiteral("BEGIN INSERT /*PRG #1780*/ INTO ") + tabela + QStringLiteral(" (") +
                  colunas.join(QStringLiteral(", ")) + constantes + QStringLiteral(") VALUES (") +
                  nomes.join(QStringLiteral(", ")) + valoresConst + QStringLiteral("); END;");
    executa(sql, valores);
}

QString textoGeral(const core::Decimal& v) { return v.toString(); }

} // namespace

// --- Checks ------------------------------------------------------------------

void Form::recusa(const QString& texto, const QString& titulo, QWidget* foco) {
    // Ends the save: the callers have no code for carrying on after a refusal and depend on
    // abort() leaving by exception. The focus is set before that, so the clerk lands on the field
    // to correct. Code that must restore something has to do it in a catch, as verificaLinhas
    // does.
    ui::Dialogs::messageBox(texto, titulo, ui::MB_ICONINFORMATION | ui::MB_OK);
    if (foco) foco->setFocus();
    zelta::abort();
}

// Answers for the row the cursor of RxMemoryData stands on, so setRecNo() has to come first.
bool Form::linhaMarcada() const { return gravacaoxml::linhaAgrupada(RxMemoryData); }

// Gives record numbers for setRecNo(), not rows. The loops over it move the cursor of
// RxMemoryData, and any field read afterwards belongs to the last row visited.
QList<int> Form::ordemGravacao(bool comMarca) { return gravacaoxml::ordemLinhas(RxMemoryData, comMarca); }

bool Form::categoriaExigeOrdemCompra(double categoria) {
    // Anything other than 1 in the column means the purchase order is optional; the 0 passed to
    // scalar() is the value used when the query gives none.
    return db::Query::scalar(QStringLiteral("SELECT /*PRG #1780*/ OBRIGATORIO_ORDEM_COMPRA FROM "
                                            "ZELTA_MAT.CATEGORIA_NOTA_ENTRADA WHERE CODIGO_CATEGORIA = :CATEGORIA"),
                             {{QStringLiteral("CATEGORIA"), categoria}}, 0)
               .toInt() == 1;
}

// The checks run in the order of the form and the first that fails ends the save, so the clerk
// sees one message at a time. Nothing has been written at this point.
void Form::verificaCabecalho() {
    const QString info = QStringLiteral(".:: Informação ::.");
    const QDate hoje = QDate::currentDate();
    const QDate entrada = edt_Data->date();
    // Validity is tested before the comparison because an empty date can't be meaningfully
    // compared with today. Today itself is accepted, here and for the issue date.
    if (!entrada.isValid())
        recusa(QStringLiteral("Operação não realizada! Data Entrada deve ser informada"), info, edt_Data);
    if (entrada > hoje)
        recusa(QStringLiteral("Operação não realizada! Data Entrada não pode ser superior a data atual."), info,
               edt_Data);
    const QDate emissao = edt_DataEmi->date();
    // A missing issue date and a future one share a single message, so the two tests are joined.
    if (!emissao.isValid() || emissao > hoje)
        recusa(QStringLiteral("Operação não realizada! Data Emissão não pode ser superior a data atual ou Data "
                              "Emissão não informada."),
               info, edt_DataEmi);
    // The second argument is the value for text that isn't a number, so an empty field and a
    // mistyped one both arrive at 0 and are refused together.
    const double categoria = TextoParaNumero(edt_CategoriaEntrada->text(), 0);
    if (categoria == 0)
        recusa(QStringLiteral("Operação não realizada! Categoria de Entrada deve ser informada."), info,
               edt_CategoriaEntrada);
    // The database is asked last, after the cheap conditions. isHidden() is true only for a field
    // hidden explicitly, whereas isVisible() would also be false while a parent isn't shown. With
    // the field hidden the clerk couldn't fill it in, so nothing is demanded.
    if (geracao_.camposV3 && !Memo_OrdemCompra->isHidden() && categoriaExigeOrdemCompra(categoria) &&
        Memo_OrdemCompra->toPlainText().trimmed().isEmpty())
        recusa(QStringLiteral("Operação não realizada! Ordem de Compra deve ser preenchida, pois na Categoria "
                              "Informada é Obrigatório."),
               info);
}

void Form::verificaLinhas() {
    db::MemDataset& r = RxMemoryData;
    // Pairs of field and refusal text, tested in this order for each unmarked row. The texts hold
    // accented letters, hence the fromUtf8() where they are used.
    static const std::pair<const char*, const char*> obrigatorios[] = {
        {"CfopPara", "Existe campo Para do CFOP que deve ser informado."},
        {"IcmsPara", "Existe campo Para do ICMS que deve ser informado."},
        {"IpiPara", "Existe campo Para do IPI que deve ser informado."},
        {"CofinsPara", "Existe campo Para do Pis/Cofins que deve ser informado."},
    };
    const QString info = QStringLiteral("Informação");
    // The loop moves the cursor of the dataset behind the grid; with the controls detached the
    // screen doesn't follow it row by row.
    r.disableControls();
    try {
        // Rows are taken in saving order, and the cursor stays on the offending row when a check
        // refuses, which shows the clerk where the problem is.
        for (int registro : ordemGravacao(true)) {
            r.setRecNo(registro);
            // A marked row is excused from the mapping fields. The remittance check further down
            // stands outside this block and applies to marked rows as well.
            if (!linhaMarcada()) {
                if (r.fieldByName("ProdutoPara").asString().trimmed().isEmpty())
                    recusa(QStringLiteral("Existe campo Para do produto que deve ser informado."),
                           QStringLiteral("informação"));
                for (const auto& [campo, texto] : obrigatorios)
                    if (r.fieldByName(campo).asString().trimmed().isEmpty()) recusa(QString::fromUtf8(texto), info);
                const QString cfop = r.fieldByName("CfopPara").asString();
                validaCfopEntrada(cfop);
                // Asked of the earlier layout alone: a CFOP such as "110" has three characters and
                // is turned away, "1102" passes.
                if (!geracao_.camposV3 && cfop.trimmed().length() < 4) {
                    ui::Dialogs::messageDlg(QStringLiteral("O Campo CFOP Para ") + cfop +
                                                QStringLiteral(" não pode ser menor que 4 dígitos."),
                                            ui::mtWarning, ui::mbOK);
                    zelta::abort();
                }
            }
            // When the return of a remittance is being recorded, every row must point to its
            // outgoing invoice; gravaItens later stores that link in SEQUENCIAL_NOTA_SAIDA.
            if (geracao_.camposV3 && vRealizaApontamentoRetornoNotaRemessa == 1 &&
                r.fieldByName("SequencialNotaSaida").isNull())
                recusa(QStringLiteral("Existe campo Nota Remessa que deve ser informado."), info);
        }
    } catch (...) {
        // A refusal leaves by exception, so the controls are enabled here too. Without it the grid
        // would stay detached after the first failed save.
        r.enableControls();
        throw;
    }
    r.enableControls();
}

// Compares what the clerk distributed over cost accounts with the item values of
// direct-application products. The distribution is first copied to an auxiliary table, so the
// summing below moves that table's cursor and not the one behind the form.
void Form::verificaDistribuicao() {
    db::MemDataset& d = RxMDistribuicaoCusto;
    db::MemDataset& aux = RxMDistribuicaoCustoAux;
    // Emptied on every attempt; otherwise a second save after a refusal would add the same amounts
    // twice.
    aux.emptyTable();
    // A filter left on would hide rows from the copy, and their amounts would be missing from the
    // totals.
    d.setFiltered(false);
    for (d.first(); !d.eof(); d.next()) {
        aux.append();
        for (const char* c : {"id_item", "ProdutoPara", "CodigoAlmoxarifado", "CodigoContaContabil", "Valor"})
            aux.fieldByName(c).setValue(d.fieldByName(c).value());
        // Copied when present, so an absent cost object stays null in the copy instead of
        // receiving a value.
        if (!d.fieldByName("CodigoObjetoCusto").isNull())
            aux.fieldByName("CodigoObjetoCusto").setValue(d.fieldByName("CodigoObjetoCusto").value());
        aux.post();
    }
    db::MemDataset& r = RxMemoryData;
    // Product codes are compared as numbers written back to text, so "00123" and "123" are the
    // same product. Blank or non-numeric codes become "0". Fifteen significant digits keep a long
    // code out of exponent notation.
    auto produto = [&r] {
        return QString::number(TextoParaNumero(r.fieldByName("ProdutoPara").asString(), 0), 'g', 15);
    };
    // Adds up the whole auxiliary table for one product, wherever its rows stand; a product with
    // no distribution gives 0.
    auto distribuido = [&aux](const QString& p) {
        core::Decimal soma;
        for (aux.first(); !aux.eof(); aux.next())
            if (QString::number(TextoParaNumero(aux.fieldByName("ProdutoPara").asString(), 0), 'g', 15) == p)
                soma = soma + aux.fieldByName("Valor").asDecimal();
        return soma;
    };
    const QList<int> ordem = ordemGravacao(true);
    if (geracao_.camposV3) {
        // Per direct-application product, all its rows (with their ICMS ST).
        QStringList produtos;
        // One direct-application row is enough to put the product on the list, and it enters once
        // however many rows it has.
        for (int registro : ordem) {
            r.setRecNo(registro);
            if (r.fieldByName("AplicacaoDireta").asInteger() == 1 && !produtos.contains(produto())) produtos << produto();
        }
        // The sum covers all rows of the product, including those not marked as direct
        // application. Rows of 100.00 with 5.00 of ICMS ST and 50.00 with none make 155.00, and
        // the distribution of that product must come to 155.00 in cents.
        for (const QString& p : produtos) {
            core::Decimal itens;
            for (int registro : ordem) {
                r.setRecNo(registro);
                if (produto() == p)
                    itens = itens + r.fieldByName("ProdutoValorLiquido").asDecimal() +
                            r.fieldByName("ValorIcmsST").asDecimal();
            }
            // Set before the comparison, so after a refusal the form still holds the product whose
            // amounts disagreed.
            CodigoProdutoAux = p.toDouble();
            const core::Decimal linhas = distribuido(p);
            if (centavos(itens) != centavos(linhas)) {
                ui::Dialogs::messageDlg(QStringLiteral("Valor da Distribuição Financeira ") + textoGeral(linhas) +
                                            QStringLiteral(" não confere com os itens da nota. Item:") + p +
                                            QStringLiteral(" = ") + textoGeral(itens),
                                        ui::mtWarning, ui::mbOK);
                zelta::abort();
            }
        }
        return;
    }
    // The earlier layout: per run of one product that starts with a
    // direct-application row, without the ICMS ST.
    int i = 0;
    // The index is advanced inside the body. With rows A (direct), A, B (not direct), the first
    // pass sums both A rows and leaves the index on B, which the next pass skips.
    while (i < ordem.size()) {
        r.setRecNo(ordem[i]);
        const QString p = produto();
        CodigoProdutoAux = p.toDouble();
        // The flag is tested on the first row of a run alone; rows that follow with the same
        // product are added whatever their own flag says.
        if (r.fieldByName("AplicacaoDireta").asInteger() != 1) {
            ++i;
            continue;
        }
        core::Decimal itens;
        // The first row always matches its own product, so the loop consumes at least one row and
        // the outer loop can't stall.
        for (; i < ordem.size(); ++i) {
            r.setRecNo(ordem[i]);
            if (produto() != p) break;
            itens = itens + r.fieldByName("ProdutoValorLiquido").asDecimal();
        }
        if (centavos(itens) != centavos(distribuido(p))) {
            ui::Dialogs::messageDlg(QStringLiteral("Valor da Distribuição Financeira não confere com os itens da nota. "
                                                   "Item:") +
                                        p,
                                    ui::mtWarning, ui::mbOK);
            zelta::abort();
        }
    }
}

void Form::verificaTitulos() {
    // An invoice without titles is accepted. As soon as there is one, the titles together must
    // equal the invoice total: 33.33, 33.33 and 33.34 close a total of 100.00.
    if (RxMTitulos.isEmpty()) return;
    core::Decimal soma;
    for (RxMTitulos.first(); !RxMTitulos.eof(); RxMTitulos.next())
        soma = soma + RxMTitulos.fieldByName("Valor").asDecimal();
    if (centavos(soma) != centavos(decimalXml(ValorTotal)))
        recusa(QStringLiteral("Valor dos Títulos não confere com os itens da nota."), QStringLiteral("Informação"));
}

// Besides checking, this resolves the party of the invoice: gravaNotaEntrada takes the client or
// supplier code from the fields set here, so it has to run first.
void Form::verificaEmitente() {
    const QString info = QStringLiteral("Informação");
    // Cleared at the start so that a client found in an earlier attempt can't carry over to this
    // one.
    codigoClienteGravacao_ = 0;
    // On a return the goods come back from a customer, so the entity is looked up among the
    // clients; otherwise it must be registered as a supplier.
    if (q_CategoriaEntrada.fieldByName("DEVOLUCAO").asInteger() == 1) {
        db::Query q(DataBaseName());
        q.open(QStringLiteral("SELECT /*PRG #1780*/ CODIGO_CLIENTE FROM ZELTA_FIN.CLIENTE WHERE ID_ENTIDADE = :ENTIDADE"),
               {{QStringLiteral("ENTIDADE"), IdEntidade}});
        if (q.isEmpty())
            recusa(QStringLiteral("Atenção! Para notas de devolução a entidade cadastrada deve ser um Cliente."), info);
        codigoClienteGravacao_ = q.fieldByName("CODIGO_CLIENTE").value();
    } else {
        db::Query q(DataBaseName());
        q.open(QStringLiteral("SELECT /*PRG #1780*/ CODIGO_FORNECEDOR FROM ZELTA_MAT.FORNECEDOR WHERE ID_ENTIDADE = "
                              ":ENTIDADE"),
               {{QStringLiteral("ENTIDADE"), IdEntidade}});
        if (q.isEmpty()) {
            // Zeroed before the refusal because recusa() doesn't come back, and the code of a
            // previously found supplier must not remain.
            codFornec = 0;
            recusa(QStringLiteral("Atenção! Para notas de entrada a entidade cadastrada deve ser um Fornecedor."), info);
        }
        codFornec = codigo_fornecedor = q.fieldByName("CODIGO_FORNECEDOR").asFloat();
    }
    // Applies to both branches: an entity that was found but is inactive still stops the save.
    if (EntidadeAtiva(IdEntidade) == 0) {
        ui::Dialogs::messageDlg(
            QStringLiteral("Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "),
            ui::mtError, ui::mbOK);
        zelta::abort();
    }
}

// --- Writing -------------------------------------------------------------------

void Form::gravaNotaEntrada() {
    // The number is drawn before the insert because the items, the cost distribution and the other
    // writing steps refer to the invoice through this field.
    SequenciaNotaGravada = ProximoValorSequence(QStringLiteral("ZELTA_MAT.SQ_NOTA_ENTRADA"));
    const bool devolucao = q_CategoriaEntrada.fieldByName("DEVOLUCAO").asInteger() != 0;
    const bool cte = documentoCTe();
    // The document may state its kind as a model number or by name, so "55" and "NFe" both give
    // NFe, "57" and "CTe" both give CTe. Anything else is kept as NF.
    QString especie = QStringLiteral("NF");
    if (Especie == QLatin1String("55") || Especie == QLatin1String("NFe")) especie = QStringLiteral("NFe");
    else if (Especie == QLatin1String("57") || Especie == QLatin1String("CTe")) especie = QStringLiteral("CTe");
    // A CT-e keeps "C". For other documents "C" needs a modFrete of exactly "0"; any other value,
    // or a missing element, gives "F".
    QString tipoFrete = QStringLiteral("C");
    if (!cte && xml::text(inf(), QStringLiteral("transp/modFrete")) != QLatin1String("0"))
        tipoFrete = QStringLiteral("F");
    db::Query modelo(DataBaseName());
    // The search uses the kind as the document gives it. A kind that isn't in the table doesn't
    // stop the save: the model is then stored as 0 and the invoice isn't treated as energy.
    modelo.open(QStringLiteral("SELECT /*PRG #1780*/ ID_MODELO_DOCUMENTO_EFD, CODIGO FROM ZELTA_FIS.MODELO_DOCUMENTO_EFD "
                               "WHERE CODIGO = :CODIGO"),
                {{QStringLiteral("CODIGO"), Especie}});
    const QString codigoModelo = modelo.isEmpty() ? QString() : modelo.fieldByName("CODIGO").asString();
    const bool energia = codigoModelo == QLatin1String("06") || codigoModelo == QLatin1String("28") ||
                         codigoModelo == QLatin1String("29");
    // Falls back to 0 when the parameters aren't loaded, so reading a column can't fail on a
    // closed or empty dataset.
    auto parametro = [this](const char* coluna) -> QVariant {
        if (!Q_ParametrosMateriais.active() || Q_ParametrosMateriais.isEmpty()) return 0;
        return Q_ParametrosMateriais.fieldByName(coluna).value();
    };
    // A blank, non-numeric or unknown IBGE code ends as NULL, since a city that can't be found is
    // no reason to refuse the invoice. The -1 stands in for text that isn't a number and is meant
    // to match no city.
    auto cidade = [](const QString& ibge) -> QVariant {
        if (ibge.trimmed().isEmpty()) return QVariant();
        db::Query q(DataBaseName());
        q.open(QStringLiteral("SELECT /*PRG #1780*/ ID_CIDADE FROM ZELTA_FIN.CIDADE WHERE CODIGO_MUNICIPIO_IBGE = :IBGE"),
               {{QStringLiteral("IBGE"), TextoParaNumero(ibge, -1)}});
        return q.isEmpty() ? QVariant() : q.fieldByName("ID_CIDADE").value();
    };
    // The earlier layout has no service categories: the document's kind decides.
    const bool servico = geracao_.camposV3 ? vCategoriaServico != 0 : cte;
    // Kept in the form because gravaItens uses the whole invoice total as the ICMS and IPI base of
    // a CT-e.
    valorTotalNota_ = decimalXml(ValorTotal);
    // The invoice names either a supplier or a client and leaves the other null. Its worth goes to
    // one of two columns: with goods of 500.00, a service invoice gets VALOR_SERVICO 500.00 and
    // TOTAL_PRODUTOS 0, and any other the reverse. A CT-e takes its own service value instead. The
    // access key loses its "NFe" prefix, the same form the duplicate check in B_GravaClick
    // searches for.
    const Binds b{
        {QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), SequenciaNotaGravada},
        {QStringLiteral("CODIGO_FORNECEDOR"), devolucao ? QVariant() : QVariant(codFornec)},
        {QStringLiteral("CODIGO_CLIENTE"), devolucao ? codigoClienteGravacao_ : QVariant()},
        {QStringLiteral("CODIGO_EMPRESA"), empresaImportacao()},
        {QStringLiteral("NUMERO_NOTA"), NumeroNota},
        {QStringLiteral("SERIE"), Serie},
        {QStringLiteral("ESPECIE"), especie},
        {QStringLiteral("DATA_EMISSAO"), QDateTime(edt_DataEmi->date(), QTime(0, 0))},
        {QStringLiteral("DATA_ENTRADA"), QDateTime(edt_Data->date(), QTime(0, 0))},
        {QStringLiteral("DESPESAS_ACESSORIAS"), numeroXml(DespesasAcessorias)},
        {QStringLiteral("VALOR_TOTAL"), valorTotalNota_.toVariant()},
        {QStringLiteral("DESCONTOS"), numeroXml(Descontos)},
        {QStringLiteral("TOTAL_PRODUTOS"), servico ? QVariant(0) : numeroXml(TotalProdutos)},
        {QStringLiteral("SENHA"), ProximoValorSequence(QStringLiteral("ZELTA_MAT.SQ_SENHA_NOTA"))},
        {QStringLiteral("VALOR_IPI"), numeroXml(ValorIPINota)},
        {QStringLiteral("FRETE"), numeroXml(ValorFrete)},
        {QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"), SeqCategoriaEntrada()},
        {QStringLiteral("USUARIO"), UsuarioAtual()},
        {QStringLiteral("TIPO_FRETE"), tipoFrete},
        {QStringLiteral("PESO_BRUTO"), numeroXml(PesoBruto)},
        {QStringLiteral("PESO_LIQUIDO"), numeroXml(PesoLiquido)},
        {QStringLiteral("ESPECIE_VOLUMES"), nuloSeVazio(EspVol)},
        {QStringLiteral("DATA_LIVRO"), QDateTime(edt_Data->date(), QTime(0, 0))},
        {QStringLiteral("SUBSTITUICAO_ICMS"), numeroXml(SubstituicaoICMS)},
        {QStringLiteral("UF"), nuloSeVazio(UF)},
        {QStringLiteral("VALOR_SERVICO"), servico ? numeroXml(cte ? valorServico : TotalProdutos) : QVariant(0)},
        {QStringLiteral("PLACA_VEICULO"), nuloSeVazio(PlacaTransporte)},
        {QStringLiteral("CHAVE_ACESSO_NFE"), QString(ChaveAcessoNFe).remove(QStringLiteral("NFe"))},
        {QStringLiteral("UF_PLACA"), nuloSeVazio(UFTransportadora)},
        {QStringLiteral("ID_MODELO_DOCUMENTO_EFD"),
         modelo.isEmpty() ? QVariant(0) : modelo.fieldByName("ID_MODELO_DOCUMENTO_EFD").value()},
        {QStringLiteral("CODIGO_TIPO_LIGACAO"), energia ? parametro("CODIGO_TIPO_LIGACAO") : QVariant()},
        {QStringLiteral("CODIGO_GRUPO_TENSAO"), energia ? parametro("CODIGO_GRUPO_TENSAO") : QVariant()},
        {QStringLiteral("ORIGEM_FRETE"), cidade(cMunicipioOrigem)},
        {QStringLiteral("DESTINO_FRETE"), cidade(cMunicipioDestino)},
    };
    // The two texts are matched by position, so a column added to the first needs its value at the
    // same place in the second. Columns bound above must not be repeated here.
    insere(QStringLiteral("ZELTA_MAT.NOTA_ENTRADA"), b,
           QStringLiteral(", CONFERIDA, SITUACAO, ORIGEM, CODIGO_INDICE, IMPORTADA, SEQUENCIAL_CONDICAO_PAGAMENTO, "
                          "BASE_ICMS, ALIQUOTA_ICMS, VALOR_ICMS, ISENTOS_ICMS, OUTRAS_ICMS, BASE_IPI, ALIQUOTA_IPI, "
                          "ISENTOS_IPI, OUTRAS_IPI, VALOR_TRANSFERIDO, COMPLEMENTO, IMPRESSAO_BASE_ICMS, "
                          "NECESSITA_AJUSTE_MANUAL, ACERTO_PESSOA_JURIDICA, VALOR_IMPOSTO_IMPORTACAO"),
           QStringLiteral(", 'N', 'A', 'M', 1, 1, NULL, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0"));
}

void Form::gravaCodigosFornecedor() {
    db::MemDataset& r = RxMemoryData;
    for (int registro : ordemGravacao(false)) {
        r.setRecNo(registro);
        const QString codigo = r.fieldByName("ProdutoDe").asString().trimmed();
        // A code without a single digit, such as "ABC", isn't remembered for the supplier. The
        // digits are used for this test alone.
        if (SomenteNumeros(codigo).isEmpty()) continue;
        // The supplier's code is kept as its document writes it ("AB-123"),
        // so the next document's lookup finds it.
        gravacaoxml::gravaCodigoFornecedor(codFornec,
                                           TextoParaNumero(SomenteNumeros(r.fieldByName("ProdutoPara").asString()), -1),
                                           codigo, r.fieldByName("DescricaoProdutoPara").asString());
    }
}

// Shared by verificaQuantidades and agrupaItens, so the quantity check looks at the same groups
// that are written afterwards. Changing a rule in just one of them would let the check pass on
// rows that aren't the ones supplying the quantity.
gravacaoxml::RegrasAgrupamento Form::regrasAgrupamento() {
    const bool v3 = geracao_.camposV3;
    gravacaoxml::RegrasAgrupamento regras;
    regras.cte = documentoCTe();
    regras.separaNotaRemessa = v3;
    regras.copiaNotaSaida = v3 && vRealizaApontamentoRetornoNotaRemessa == 1;
    // The function refers back to this form and reads the current row, so the rules must not
    // outlive the form, and the grouping has to position the cursor before calling it.
    regras.marcado = [this] { return linhaMarcada(); };
    return regras;
}

void Form::verificaQuantidades() {
    // Each item takes its quantity from its first row; a complementary note may carry none.
    if (q_CategoriaEntrada.fieldByName("NOTA_COMPLEMENTO").asInteger() != 0) return;
    // Later rows of a group may have no quantity: a group with 10 and 0 passes, one with 0 and 10
    // is refused unless its first row is marked.
    for (int registro : gravacaoxml::primeirasLinhasItens(RxMemoryData, ordemGravacao(true), regrasAgrupamento())) {
        RxMemoryData.setRecNo(registro);
        if (RxMemoryData.fieldByName("QuantidadeConvertida").asDecimal() == 0 && !linhaMarcada())
            recusa(QStringLiteral("Atenção! Existem itens sem quantidade informada!\r\nPara gravar o item é necessário "
                                  "que a quantidade esteja preenchida! Por Favor Verifique os itens!"),
                   QStringLiteral("Informação"));
    }
}

// Turns the rows of the form into the items to be written, leaving them in RxMemoryDataAux. It
// must run before gravaItens, which reads that table and not the rows the clerk sees.
void Form::agrupaItens() {
    const bool v3 = geracao_.camposV3;
    // The quantities were checked before the save opened its transaction.
    gravacaoxml::RegrasAgrupamento regras = regrasAgrupamento();
    // These fields are copied from a group's first row, while the ones listed next are added up
    // over its rows. An amount missing from the sums would leave the item short of the rows it
    // replaces.
    if (v3) regras.daPrimeira = {QStringLiteral("QtdeCxPc"), QStringLiteral("ALIQUOTA_RED_ICMS_ST_RETIDO")};
    for (const char* c : {"BaseCalculoIcmsST", "ValorIcmsST", "BaseCalculoIPI", "ValorIPI", "BaseCalculoPIS",
                          "BaseCalculoCofins", "ValorPIS", "ValorCofins", "BaseCalculoIcms", "ValorIcms", "DescontoItem",
                          "DespesasAcessorias"})
        regras.somados << QString::fromLatin1(c);
    if (v3)
        regras.somados << QStringLiteral("ALIQUOTA_ICMS_ST_RETIDO") << QStringLiteral("BASE_CALCULO_ICMS_ST_RETIDO")
                       << QStringLiteral("VALOR_ICMS_ST_RETIDO");
    // A group carries the retained-ST format of its own rows.
    regras.formatoSt = v3 ? gravacaoxml::RegrasAgrupamento::FormatoSt::UmOuDasLinhas
                          : gravacaoxml::RegrasAgrupamento::FormatoSt::Nenhum;
    regras.pisCofinsPelaBase = v3;
    gravacaoxml::agrupaItens(RxMemoryData, ordemGravacao(true), RxMemoryDataAux, regras, ultimoAlmoxarifado_);
}

// Works on the rows of the form, not on the grouped items, so each row's own unit and tax mapping
// is remembered even when several rows end up in one item.
void Form::gravaConversoesEMapeamentos() {
    db::MemDataset& r = RxMemoryData;
    const double categoria = TextoParaNumero(edt_CategoriaEntrada->text(), 0);
    auto f = [&r](const char* c) { return r.fieldByName(c).asString().trimmed(); };
    // Lives for one save and keeps the factors already written in it, so several rows with the
    // same material and unit can be judged against each other.
    gravacaoxml::FatoresGravados fatores;
    for (int registro : ordemGravacao(true)) {
        r.setRecNo(registro);
        // The earlier layout keeps the unit as the clerk typed it.
        const QString unidade = geracao_.camposV3 ? f("UnidadeMedida").toUpper() : f("UnidadeMedida");
        const double material = TextoParaNumero(f("ProdutoPara"), -1);
        // A row without a unit writes no conversion but still goes on to the mappings below.
        if (!unidade.isEmpty()) {
            const Binds chave{{QStringLiteral("MATERIAL"), material},
                              {QStringLiteral("UNIDADE"), unidade},
                              {QStringLiteral("FATOR"), r.fieldByName("FatorConversao").value()}};
            // The factor is left out of this query, which has no parameter for it; the same list
            // serves complete in the insert below.
            const bool existe = db::Query::scalar(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.CONVERSAO_UNIDADE WHERE "
                                                                 "CODIGO_MATERIAL = :MATERIAL AND "
                                                                 "UNIDADE_MEDIDA_CONVERSAO = :UNIDADE"),
                                                  {chave[0], chave[1]}, 0)
                                    .toInt() > 0;
            if (existe) {
                // Both the factor now on the row and the one read earlier are handed over,
                // together with the factors already written by this save.
                gravacaoxml::gravaFatorConversao(material, unidade, r.fieldByName("FatorConversao").value(),
                                                 r.fieldByName("FatorConversaoLido").value(), fatores);
            } else {
                executa(QStringLiteral("INSERT /*PRG #1780*/ INTO ZELTA_MAT.CONVERSAO_UNIDADE (CODIGO_MATERIAL, "
                                       "UNIDADE_MEDIDA_CONVERSAO, FATOR_CONVERSAO, UNIDADE_DEFAULT) VALUES (:MATERIAL, "
                                       ":UNIDADE, :FATOR, 0)"),
                        chave);
                // Noted because a later row with the same material and unit will find the record
                // just inserted and take the other branch, where this entry tells that the factor
                // came from this same save.
                gravacaoxml::anotaFatorGravado(fatores, material, unidade, r.fieldByName("FatorConversao").value());
            }
        }
        // Marked rows were excused from the mapping fields in verificaLinhas, so there may be
        // nothing to remember; their unit conversion above is kept all the same.
        if (linhaMarcada()) continue;
        gravacaoxml::gravaMapeamentos(categoria, {f("CfopDe"), f("CfopPara"), f("IcmsDe"), f("IcmsPara"), f("IpiDe"),
                                                  f("IpiPara"), f("CofinsDe"), f("CofinsPara")});
    }
}

// Writes one ITEM_ENTRADA per grouped row. Taxes follow the mapped situations: a situation
// registered as not taxed leaves its rates at 0. The credit flags come from the registrations in
// the newer layout and from the taxation itself in the earlier one. Runs inside the transaction,
// so any refusal here undoes the invoice too.
void Form::gravaItens() {
    db::MemDataset& a = RxMemoryDataAux;
    const bool v3 = geracao_.camposV3;
    const bool cte = documentoCTe();
    auto g = [&a](const char* c) -> db::Field& { return a.fieldByName(c); };
    // NF-e: a base the document leaves at 0 becomes the item's own parts.
    auto base = [&](const char* campo) {
        // The computed base is written back to the row as well as returned, which is why the row
        // must be in edit state whenever this is called. A base the document does state is left
        // alone.
        if (g(campo).asDecimal() == 0)
            g(campo).setAsDecimal(gravacaoxml::baseItem(g("ProdutoValor").asDecimal(), g("DescontoItem").asDecimal(),
                                                        g("DespesasAcessorias").asDecimal(),
                                                        g("ValorFrete").asDecimal()));
        return g(campo).asDecimal();
    };
    // Reports whether the code is registered and leaves the query open on its row, so the caller
    // can read the columns when the answer is true.
    auto situacao = [](const char* sql, const QVariant& codigo, db::Query& q) {
        q.open(QString::fromLatin1(sql), {{QStringLiteral("C"), codigo}});
        return !q.isEmpty();
    };
    for (a.first(); !a.eof(); a.next()) {
        a.edit();
        const double material = TextoParaNumero(g("ProdutoPara").asString(), -1);
        const double sequencialItem = ProximoValorSequence(QStringLiteral("ZELTA_MAT.SQ_ITEM_ENTRADA"));
        // Leaves by abort(), which B_GravaClick's catch turns into a rollback of everything
        // written so far.
        if (!almoxarifadoPermitido(g("CodigoAlmoxarifado").asFloat(), material)) zelta::abort();
        const QString unidade = g("UnidadeMaterial").asString();
        validaUnidadeMedida(unidade);
        const core::Decimal mercadoria = g("ProdutoValor").asDecimal() - g("DescontoItem").asDecimal();
        const core::Decimal convertida = g("QuantidadeConvertida").asDecimal();
        const core::Decimal valorIpi = g("ValorIPI").asDecimal();
        // Start at 0 so that a code or category not found gives no credit. In the newer layout the
        // ICMS ST flag keeps this 0.
        int creditaIcms = 0, creditaIcmsSt = 0, creditaIpi = 0, creditaPis = 0;
        if (v3) {
            db::Query c(DataBaseName());
            if (situacao("SELECT CODIGO_TIPO_TRIBUTACAO TIPO, NVL(INCIDE_CUSTO_MEDIO, 0) CUSTO FROM "
                         "ZELTA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS WHERE CODIGO_SITUACAO_PIS_COFINS = :C",
                         TextoParaNumero(g("CofinsPara").asString(), -1), c))
                creditaPis =
                    c.fieldByName("TIPO").asInteger() == 1 && c.fieldByName("CUSTO").asInteger() == 1 ? 1 : 0;
            db::Query k(DataBaseName());
            if (situacao("SELECT /*PRG #1754*/ CREDITA_ICMS, CREDITA_IPI FROM ZELTA_MAT.CATEGORIA_NOTA_ENTRADA "
                         "WHERE CODIGO_CATEGORIA = :C",
                         SeqCategoriaEntrada(), k)) {
                creditaIcms = int(k.fieldByName("CREDITA_ICMS").asInteger());
                creditaIpi = int(k.fieldByName("CREDITA_IPI").asInteger());
            }
        }
        // IPI.
        db::Query si(DataBaseName());
        // An unregistered code doesn't count as exempt: the first half is then false and the item
        // is treated as taxed. The second half reads the query only after a row was found.
        const bool ipiIsento = situacao("SELECT CODIGO_TIPO_TRIBUTACAO TIPO FROM ZELTA_FIS.SITUACAO_TRIBUTARIA_IPI "
                                        "WHERE CODIGO_SITUACAO_IPI = :C",
                                        zeros3(g("IpiPara").asString()), si) &&
                               si.fieldByName("TIPO").asInteger() != 1;
        core::Decimal aliquotaIpiNfe, baseIpi;
        if (!ipiIsento) {
            aliquotaIpiNfe = g("AliquotaIPI").asDecimal();
            baseIpi = cte ? valorTotalNota_ : base("BaseCalculoIPI");
            // One taxed item is enough to raise this for the whole invoice; B_GravaClick clears it
            // at the start of each save.
            geraCustoMedio = true;
        }
        if (!v3) creditaIpi = ipiIsento ? 0 : 1;
        // ICMS.
        db::Query st(DataBaseName());
        const bool achouIcms = situacao("SELECT CODIGO_TIPO_TRIBUTACAO TIPO, SUBSTITUICAO_TRIBUTARIA ST, "
                                        "CODIGO_TIPO_REDUCAO FROM ZELTA_FIS.SITUACAO_TRIBUTARIA "
                                        "WHERE CODIGO_SITUACAO_TRIBUTARIA = :C",
                                        zeros3(g("IcmsPara").asString()), st);
        // As with the IPI, a code that isn't registered is handled as taxed, while tax
        // substitution just below requires the code to be found.
        const bool icmsIsento = achouIcms && st.fieldByName("TIPO").asInteger() != 1;
        core::Decimal aliquotaIcms, valorIcms;
        if (!icmsIsento) {
            aliquotaIcms = g("AliquotaIcms").asDecimal();
            valorIcms = g("ValorIcms").asDecimal();
            geraCustoMedio = true;
        }
        const bool substituicao = achouIcms && st.fieldByName("ST").asInteger() == 1;
        if (substituicao) geraCustoMedio = true;
        if (!v3) {
            creditaIcms = icmsIsento ? 0 : 1;
            creditaIcmsSt = substituicao ? 1 : 0;
        }
        // Unlike the IPI base, this one is filled for exempt items too; just the rate and the
        // value stay at 0.
        const core::Decimal baseIcms = cte ? valorTotalNota_ : base("BaseCalculoIcms");
        // PIS and COFINS: one mapped situation serves both.
        db::Query sp(DataBaseName());
        // A situation taxed at rate zero is put with the untaxed ones, so its rates and values
        // aren't carried over even if the document shows any.
        const bool semPisCofins = situacao("SELECT CODIGO_TIPO_TRIBUTACAO TIPO, TRIBUTADO_ALIQUOTA_ZERO ZERO FROM "
                                           "ZELTA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS WHERE "
                                           "CODIGO_SITUACAO_PIS_COFINS = :C",
                                           g("CofinsPara").asString(), sp) &&
                                  (sp.fieldByName("TIPO").asInteger() != 1 || sp.fieldByName("ZERO").asInteger() == 1);
        core::Decimal aliquotaPis, aliquotaCofins, valorPis, valorCofins;
        if (!semPisCofins) {
            aliquotaPis = g("AliquotaPis").asDecimal();
            aliquotaCofins = g("AliquotaCofins").asDecimal();
            valorPis = g("ValorPIS").asDecimal();
            valorCofins = g("ValorCofins").asDecimal();
            geraCustoMedio = true;
        }
        if (!v3) creditaPis = semPisCofins ? 0 : 1;
        // A CT-e keeps the base it was read with, even 0; the fallback to the item's own parts is
        // for other documents.
        const core::Decimal basePis = cte ? g("BaseCalculoPIS").asDecimal() : base("BaseCalculoPIS");
        const core::Decimal baseCofins = cte ? g("BaseCalculoCofins").asDecimal() : base("BaseCalculoCofins");
        // Posted here because this is past the last call of base(), which writes to the row. The
        // reads that follow see the posted values.
        a.post();
        const std::pair<QVariant, QVariant> credito =
            gravacaoxml::creditoPisCofinsCfop(TextoParaNumero(g("CfopPara").asString(), 0));
        const QVariant destacaIpi =
            v3 ? db::Query::scalar(QStringLiteral("SELECT /*PRG #1780*/ DESTACA_IPI_BASE_CALCULO_ICMS FROM "
                                                  "ZELTA_MAT.MATERIAL WHERE CODIGO_MATERIAL = :MATERIAL"),
                                   {{QStringLiteral("MATERIAL"), material}}, QVariant())
               : QVariant(0);
        // With goods of 100.00, a discount of 10.00 and IPI of 9.00, the newer layout stores a
        // total of 99.00 and the earlier one 90.00.
        const core::Decimal total = v3 && valorIpi > 0 ? mercadoria + valorIpi : mercadoria;
        // Tolerates a field the auxiliary table doesn't have and gives NULL for it, as for one
        // that is null.
        auto texto = [&a](const char* c) -> QVariant {
            const db::Field* x = a.findField(QString::fromLatin1(c));
            return !x || x->isNull() ? QVariant() : QVariant(x->asString());
        };
        // QUANTIDADE is the converted quantity and QUANTIDADE_CONVERSAO the one of the document.
        // The unit value divides by the converted one before discount: 120.00 over 24 units gives
        // 5.00. With no quantity, as a complementary note may have, the full value is used and
        // there is no division by zero. PIS and COFINS receive the same mapped situation and
        // credit flag.
        Binds b{
            {QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), sequencialItem},
            {QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), SequenciaNotaGravada},
            {QStringLiteral("CODIGO_MATERIAL"), material},
            {QStringLiteral("CODIGO_ALMOXARIFADO"), g("CodigoAlmoxarifado").value()},
            {QStringLiteral("APLICACAO_DIRETA"), g("AplicacaoDireta").asInteger()},
            {QStringLiteral("CODIGO_UNIDADE_MEDIDA"), unidade},
            {QStringLiteral("UNIDADE_ENTRADA"), nuloSeVazio(g("UnidadeEstoque").asString())},
            {QStringLiteral("QUANTIDADE"), convertida.toVariant()},
            {QStringLiteral("QUANTIDADE_CONVERSAO"), g("ProdutoQtde").asDecimal().toVariant()},
            {QStringLiteral("QUANTIDADE_UND"),
             retornaQtd(unidade, material, g("ProdutoQtde").asDecimal(), convertida).toVariant()},
            {QStringLiteral("VALOR_MERCADORIA"), mercadoria.toVariant()},
            {QStringLiteral("VALOR_TOTAL"), total.toVariant()},
            {QStringLiteral("VALOR_UNITARIO"),
             (convertida > 0 ? g("ProdutoValor").asDecimal() / convertida : g("ProdutoValor").asDecimal()).toVariant()},
            {QStringLiteral("VALOR_UNITARIO_ITEM"), g("ProdutoUnitario").asDecimal().toVariant()},
            {QStringLiteral("VALOR_DESCONTO_ITEM"), g("DescontoItem").asDecimal().toVariant()},
            {QStringLiteral("DESPESAS_ACESSORIAS"), g("DespesasAcessorias").asDecimal().toVariant()},
            {QStringLiteral("VALOR_FRETE"), g("ValorFrete").asDecimal().toVariant()},
            {QStringLiteral("REDUCAO_ICMS"), g("ReducaoIcms").asDecimal().toVariant()},
            {QStringLiteral("ALIQUOTA_REDUCAO_ICMS_ST"), g("ReducaoIcms").asDecimal().toVariant()},
            {QStringLiteral("CODIGO_NATUREZA_OPERACAO"), TextoParaNumero(g("CfopPara").asString(), 0)},
            {QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"), g("IcmsPara").asString()},
            {QStringLiteral("SITUACAO_TRIBUTARIA_ICMS"), g("IcmsPara").asString()},
            {QStringLiteral("SITUACAO_TRIBUTARIA_IPI"), g("IpiPara").asString()},
            {QStringLiteral("SITUACAO_TRIBUTARIA_PIS"), g("CofinsPara").asString()},
            {QStringLiteral("SITUACAO_TRIBUTARIA_COFINS"), g("CofinsPara").asString()},
            {QStringLiteral("IPI"), g("AliquotaIPI").asDecimal().toVariant()},
            {QStringLiteral("VALOR_IPI"), valorIpi.toVariant()},
            {QStringLiteral("ALIQUOTA_IPI_NFE"), aliquotaIpiNfe.toVariant()},
            {QStringLiteral("BASE_CALCULO_IPI"), baseIpi.toVariant()},
            {QStringLiteral("VALOR_IPI_NFE"), valorIpi.toVariant()},
            {QStringLiteral("ICMS"), aliquotaIcms.toVariant()},
            {QStringLiteral("ALIQUOTA_ICMS_NFE"), aliquotaIcms.toVariant()},
            {QStringLiteral("VALOR_ICMS_NFE"), valorIcms.toVariant()},
            {QStringLiteral("BASE_CALCULO_ICMS"), baseIcms.toVariant()},
            {QStringLiteral("BASE_CALCULO_ICMS_ST"), g("BaseCalculoIcmsST").asDecimal().toVariant()},
            {QStringLiteral("ALIQUOTA_ICMS_ST"), g("AliquotaIcmsST").asDecimal().toVariant()},
            {QStringLiteral("VALOR_ICMS_ST"), g("ValorIcmsST").asDecimal().toVariant()},
            {QStringLiteral("ALIQUOTA_PIS"), aliquotaPis.toVariant()},
            {QStringLiteral("ALIQUOTA_COFINS"), aliquotaCofins.toVariant()},
            {QStringLiteral("ALIQUOTA_PERCENTUAL_PIS"), aliquotaPis.toVariant()},
            {QStringLiteral("ALIQUOTA_PERCENTUAL_COFINS"), aliquotaCofins.toVariant()},
            {QStringLiteral("VALOR_PIS_NFE"), valorPis.toVariant()},
            {QStringLiteral("VALOR_COFINS_NFE"), valorCofins.toVariant()},
            {QStringLiteral("BASE_CALCULO_PIS"), basePis.toVariant()},
            {QStringLiteral("BASE_CALCULO_COFINS"), baseCofins.toVariant()},
            {QStringLiteral("CREDITA_ICMS"), creditaIcms},
            {QStringLiteral("CREDITA_ICMS_ST"), creditaIcmsSt},
            {QStringLiteral("CREDITA_IPI"), creditaIpi},
            {QStringLiteral("CREDITA_PIS"), creditaPis},
            {QStringLiteral("CREDITA_COFINS"), creditaPis},
            {QStringLiteral("DESCONTO_NOTA"), 0},
            {QStringLiteral("CODIGO_TIPO_CREDITO"), credito.first},
            {QStringLiteral("CODIGO_BASE_CREDITO"), credito.second},
            {QStringLiteral("DESTACA_IPI_BASE_CALCULO_ICMS"), destacaIpi},
        };
        // These columns are sent for the newer layout alone. The outgoing invoice is linked only
        // while a remittance return is being recorded and its number isn't 0; otherwise the column
        // is NULL.
        if (v3) {
            b << std::pair{QStringLiteral("SEQUENCIAL_NOTA_SAIDA"),
                           vRealizaApontamentoRetornoNotaRemessa == 1 && g("SequencialNotaSaida").asFloat() != 0
                               ? g("SequencialNotaSaida").value()
                               : QVariant()}
              << std::pair{QStringLiteral("QUANTIDADE_CAIXA"), g("QtdeCxPc").value()};
            for (const char* c : {"BASE_CALCULO_ICMS_ST_RETIDO", "ALIQUOTA_ICMS_ST_RETIDO", "ALIQUOTA_RED_ICMS_ST_RETIDO",
                                  "VALOR_ICMS_ST_RETIDO", "FORMATO_ICMS_ST_RETIDO"})
                b << std::pair{QString::fromLatin1(c), texto(c)};
        }
        // Constant columns and values pair up by position here as well, so both texts change
        // together.
        insere(QStringLiteral("ZELTA_MAT.ITEM_ENTRADA"), b,
               QStringLiteral(", LIBERADO_VALOR_ICMS_NFE, LIBERADO_VALOR_IPI_NFE, LIBERADO_VALOR_PIS_NFE, "
                              "LIBERADO_VALOR_COFINS_NFE, LIBERADO_VALOR_ISS, PERCENTUAL_DESCONTO, PERCENTUAL_ACRESCIMO, "
                              "VALOR_DESCONTO, VALOR_ACRESCIMO, PERCENTUAL_DESCONTO_ITEM, ACRESCIMO_NOTA, "
                              "CREDITO_PRESUMIDO_PIS_COFINS, BASE_CALCULO_ISS, ALIQUOTA_ISS, VALOR_ISS, "
                              "TRIBUTACAO_ALTERADA_MANUAL, NUMERO_PARCELA_CIAP_BEM, VALOR_ORIGINAL_CIAP_BEM, "
                              "DESPESAS_ADUANEIRAS, BASE_CALCULO_IMPORTACAO, VALOR_IMPOSTO_IMPORTACAO, IOF"),
               QStringLiteral(", 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0"));
        // Receives the same values the item was just stored with, after the insert.
        if (cte) gravaParametrosCte(b);
    }
}

// Checks come first and may show dialogs; the transaction is opened once they have all passed and
// the clerk has answered, so no lock waits on a message box from that stage. The order of the
// writing steps matters, since later ones use the number and the tables the earlier ones prepare.
void Form::B_GravaClick(QObject*) {
    geraCustoMedio = false;
    const double categoria = TextoParaNumero(edt_CategoriaEntrada->text(), 0);
    // Set before the checks because later steps read SeqCategoriaEntrada(). A category of 0 isn't
    // set and is refused by verificaCabecalho right after.
    if (categoria != 0) SetSeqCategoriaEntrada(categoria);
    verificaCabecalho();
    // Posts what the clerk is still typing, so the checks and the writing read the last values on
    // screen and not the ones before the edit.
    if (RxMemoryData.state() != db::State::Browse) RxMemoryData.post();
    if (RxMDistribuicaoCusto.state() != db::State::Browse) RxMDistribuicaoCusto.post();
    verificaLinhas();
    verificaQuantidades();
    // Half a note is never written: each of the NF-e's items has its row.
    if (!documentoCTe())
        if (const QString r = gravacaoxml::recusaItensNFe(RxMemoryData, inf()); !r.isEmpty())
            recusa(r, QStringLiteral("Informação"));
    // Comes before verificaDistribuicao, which copies and sums the distribution as it stands at
    // that moment.
    geraDistribuicaoCustoOrdens();
    verificaDistribuicao();
    verificaTitulos();
    verificaEmitente();
    // What the document says of each item, as the detail's rules judge it: an item the detail
    // would refuse is not booked now to be refused there after the commit.
    if (const QString r = gravacaoxml::recusaRegrasItensDocumento(RxMemoryData, SeqCategoriaEntrada(), DataBaseName());
        !r.isEmpty())
        recusa(r, QStringLiteral("Informação"));

    // Asked with nothing open yet: a document without its issuer's signature is booked only on the clerk's word.
    const QString documento = (documentoCTe() ? QStringLiteral("CT-e ") : QStringLiteral("NF-e ")) + NumeroNota;
    // An answer already given is kept, so a second attempt after a failed save doesn't ask the
    // clerk again.
    if (!semAssinatura_.dada())
        semAssinatura_ = ConfirmaDocumentoSemAssinatura(assinaturasLidas_, semConfiancaLida_, documento);

    // Each recording remembers the CT-e description it records.
    parametroCteGravado_ = false;
    // Zero means nothing recorded. It takes a real number in gravaNotaEntrada and goes back to
    // zero if the transaction fails.
    SequenciaNotaGravada = 0;
    db::Query conexao(DataBaseName());
    {
        // Inside a transaction the caller opened, the recording works under a
        // savepoint: a failure undoes only its own rows, and the caller's work
        // is never committed here.
        db::Transaction transacao(conexao.database());
        try {
            // Checked again here: another clerk may have booked the same document since it was opened.
            const QString duplicada = NotaEntradaComChave(QString(ChaveAcessoNFe).remove(QStringLiteral("NFe")));
            if (!duplicada.isEmpty()) throw Exception(duplicada);
            gravaNotaEntrada();
            RegistraDocumentoSemAssinatura(SequenciaNotaGravada, semAssinatura_, documento);
            verificaOrdemCompraDireta();
            gravaCodigosFornecedor();
            // Fills the auxiliary table that gravaItens reads two steps later; swapping them would
            // write items from whatever the table held before.
            agrupaItens();
            gravaConversoesEMapeamentos();
            gravaItens();
            gravaDistribuicaoCusto();
            gravaOrdensCompra();
            gravaTitulos();
            gravaDocumentosRelacionados(SequenciaNotaGravada);
            // Called once the items are in place, with the number of this invoice, and before the
            // commit so that its failure also undoes the invoice.
            executa(QStringLiteral("BEGIN zelta_pcp.pkg_ordem_transferencia.atualiza_qtde_cx_nota_entrada("
                                   ":p_sequencial_nota_entrada); END;"),
                    {{QStringLiteral("p_sequencial_nota_entrada"), SequenciaNotaGravada}});
            gravaArquivoXML(SequenciaNotaGravada);
            transacao.commit();
        } catch (...) {
            // Covers refusals by abort() as well as database errors. The number is cleared because
            // its invoice no longer exists, and the exception goes on so the success message and
            // the steps after it are skipped.
            SequenciaNotaGravada = 0;
            transacao.rollback();
            throw;
        }
    }
    ui::Dialogs::messageBox(QStringLiteral("Dados Importados com sucesso."), QStringLiteral("Informação"),
                            ui::MB_ICONINFORMATION | ui::MB_OK);
    // The import screen may be absent, so it is tested before each use. Clearing the key leaves
    // its field ready for the next document.
    if (dados() && dados()->edt_ChaveAcesso) dados()->edt_ChaveAcesso->clear();
    // The invoice is recorded: what follows may fail without undoing it.
    setModalResult(ui::mrOk);
    if (dados()) dados()->moverXML();
    // Uses the number of the committed invoice, which is why it stands after the transaction and
    // last in the sequence.
    atualizaDadosCustoMedioUnitario(SequenciaNotaGravada);
}

} // namespace zelta
