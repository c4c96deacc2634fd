// The NF-e component's road: TX2 batches converted to the NF-e 4.00 XML, the
// batch sent to the authorisation service, the receipt and situation queries,
// and the recipient's nfeProc files. The signature is in ComponentesFiscais_Assinatura.cpp.
#include "edoc/ComponentesFiscais.h"
#include "edoc/ComponentesFiscais_Chave.h"
#include "edoc/ComponentesFiscais_Recibo.h"
#include "edoc/ComponentesFiscais_TX2.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/Exception.h"
#include "platform/net/NetError.h"
#include "platform/net/Xml.h"

#include <QDateTime>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTextStream>
#include <algorithm>

namespace zelta {

namespace {

// Carries a batch of notes from TX2 text to filed nfeProc documents. ConverterLoteParaXml parses
// it with leLote into a tree of TNo, which TEscritor writes through one table per level; the
// signed result goes to EnviarNF, and ConsultarRecibo fetches the outcome. State on the component
// ties these calls together: modoEnvio_, set by the conversion, picks the servers, notasEnviadas_
// holds the sent text by key, and recibosEPEC_ answers for receipts made locally, so the query
// belongs to the object that sent. The registry query and the voiding of number ranges, for NF-e
// and CT-e, do not use that state.
const QString kNsNFe = QStringLiteral("http://www.portalfiscal.inf.br/nfe");

// --- Where each TX2 field goes --------------------------------------------------------------
//
// One table per record level: the note, an item and each repeatable part.
// Each line is a field's column name (any case) and its path under the
// level's element; "@name" is an attribute; "{ICMS}", "{IPI}", "{PIS}" and
// "{COFINS}" stand for the tax group the item's CST chooses. A line "*GROUP
// path" is where the parts of that group go: a path ending in "/" puts the
// part's fields straight into that element. Lines are in the layout's order,
// which is the order the elements are written in. A path "-" is a field of
// the 3.10 layout or of the component itself, which writes no element.

const char* const kTabelaNota = R"(
versao_A02 @versao
ID_A03 @Id
cUF_B02 ide/cUF
cNF_B03 ide/cNF
natOp_B04 ide/natOp
indPag_B05 -
mod_B06 ide/mod
serie_B07 ide/serie
nNF_B08 ide/nNF
dEmi_B09 -
dhEmi_B09 ide/dhEmi
dSaiEnt_B10 -
hSaiEnt_B10a -
dhSaiEnt_B10 ide/dhSaiEnt
tpNF_B11 ide/tpNF
idDest_B11a ide/idDest
cMunFG_B12 ide/cMunFG
tpImp_B21 ide/tpImp
tpEmis_B22 ide/tpEmis
cDV_B23 ide/cDV
tpAmb_B24 ide/tpAmb
finNFe_B25 ide/finNFe
indFinal_B25a ide/indFinal
indPres_B25b ide/indPres
indIntermed_b25c ide/indIntermed
procEmi_B26 ide/procEmi
verProc_B27 ide/verProc
dhCont_B28 ide/dhCont
xJust_B29 ide/xJust
*Nref ide/NFref
CNPJ_C02 emit/CNPJ
CPF_C02a emit/CPF
xNome_C03 emit/xNome
xFant_C04 emit/xFant
xLgr_C06 emit/enderEmit/xLgr
nro_C07 emit/enderEmit/nro
xCpl_C08 emit/enderEmit/xCpl
xBairro_C09 emit/enderEmit/xBairro
cMun_C10 emit/enderEmit/cMun
xMun_C11 emit/enderEmit/xMun
UF_C12 emit/enderEmit/UF
CEP_C13 emit/enderEmit/CEP
cPais_C14 emit/enderEmit/cPais
xPais_C15 emit/enderEmit/xPais
fone_C16 emit/enderEmit/fone
IE_C17 emit/IE
IEST_C18 emit/IEST
CRT_C21 emit/CRT
CNPJ_E02 dest/CNPJ
CPF_E03 dest/CPF
idEstrangeiro_E03a dest/idEstrangeiro
xNome_E04 dest/xNome
xLgr_E06 dest/enderDest/xLgr
nro_E07 dest/enderDest/nro
xCpl_E08 dest/enderDest/xCpl
xBairro_E09 dest/enderDest/xBairro
cMun_E10 dest/enderDest/cMun
xMun_E11 dest/enderDest/xMun
UF_E12 dest/enderDest/UF
CEP_E13 dest/enderDest/CEP
cPais_E14 dest/enderDest/cPais
xPais_E15 dest/enderDest/xPais
fone_E16 dest/enderDest/fone
indIEDest_E16a dest/indIEDest
IE_E17 dest/IE
ISUF_E18 dest/ISUF
email_E19 dest/email
*AUTXML autXML
*ITEM det
vBC_W03 total/ICMSTot/vBC
vICMS_W04 total/ICMSTot/vICMS
vICMSDeson_W04a total/ICMSTot/vICMSDeson
vFCPUFDest_W04c total/ICMSTot/vFCPUFDest
vICMSUFDest_W04e total/ICMSTot/vICMSUFDest
vICMSUFRemet_W04g total/ICMSTot/vICMSUFRemet
vFCP_W04h total/ICMSTot/vFCP
vBCST_W05 total/ICMSTot/vBCST
vST_W06 total/ICMSTot/vST
vFCPST_W06a total/ICMSTot/vFCPST
vFCPSTRet_W06b total/ICMSTot/vFCPSTRet
qBCMono_W06b1 total/ICMSTot/qBCMono
vICMSMono_W06c total/ICMSTot/vICMSMono
qBCMonoReten_W06c1 total/ICMSTot/qBCMonoReten
vICMSMonoReten_W06d total/ICMSTot/vICMSMonoReten
qBCMonoRet_W06d1 total/ICMSTot/qBCMonoRet
vICMSMonoRet_W06e total/ICMSTot/vICMSMonoRet
vProd_W07 total/ICMSTot/vProd
vFrete_W08 total/ICMSTot/vFrete
vSeg_W09 total/ICMSTot/vSeg
vDesc_W10 total/ICMSTot/vDesc
vII_W11 total/ICMSTot/vII
vIPI_W12 total/ICMSTot/vIPI
vIPIDevol_W12a total/ICMSTot/vIPIDevol
vPIS_W13 total/ICMSTot/vPIS
vCOFINS_W14 total/ICMSTot/vCOFINS
vOutro_W15 total/ICMSTot/vOutro
vNF_W16 total/ICMSTot/vNF
vTotTrib_W16a total/ICMSTot/vTotTrib
modFrete_X02 transp/modFrete
CNPJ_X04 transp/transporta/CNPJ
CPF_X05 transp/transporta/CPF
xNome_X06 transp/transporta/xNome
IE_X07 transp/transporta/IE
xEnder_X08 transp/transporta/xEnder
xMun_X09 transp/transporta/xMun
UF_X10 transp/transporta/UF
vServ_X12 transp/retTransp/vServ
vBCRet_X13 transp/retTransp/vBCRet
pICMSRet_X14 transp/retTransp/pICMSRet
vICMSRet_X15 transp/retTransp/vICMSRet
CFOP_X16 transp/retTransp/CFOP
cMunFG_X17 transp/retTransp/cMunFG
placa_X19 transp/veicTransp/placa
UF_X20 transp/veicTransp/UF
RNTC_X21 transp/veicTransp/RNTC
placa_X23 transp/reboque/placa
UF_X24 transp/reboque/UF
qVol_X27 transp/vol/qVol
esp_X28 transp/vol/esp
marca_X29 transp/vol/marca
pesoL_X31 transp/vol/pesoL
pesoB_X32 transp/vol/pesoB
nLacre_X34 transp/vol/lacres/nLacre
*COBR cobr/
*YA pag/detPag
*YB infIntermed
infAdFisco_Z02 infAdic/infAdFisco
infCpl_Z03 infAdic/infCpl
xCampo_Z05 infAdic/obsCont/@xCampo
xTexto_Z06 infAdic/obsCont/xTexto
UFEmbarq_ZA02 exporta/UFSaidaPais
UFSaidaPais_ZA02 exporta/UFSaidaPais
xLocEmbarq_ZA03 exporta/xLocExporta
xLocExporta_ZA03 exporta/xLocExporta
CNPJ_ZD02 infRespTec/CNPJ
xContato_ZD04 infRespTec/xContato
email_ZD05 infRespTec/email
fone_ZD06 infRespTec/fone
idCSRT_ZD08 infRespTec/idCSRT
hashCSRT_ZD09 infRespTec/hashCSRT
)";

// Two generations of column names lead to the same elements, such as refNFe_B13 and refNFe_BA02. A
// record should fill one of the two: the writer creates an element for each filled column and does
// not merge them.
const char* const kTabelaNref = R"(
refNFe_B13 refNFe
refNFe_BA02 refNFe
cUF_B15 refNF/cUF
cUF_BA04 refNF/cUF
AAMM_B16 refNF/AAMM
AAMM_BA05 refNF/AAMM
CNPJ_B17 refNF/CNPJ
CNPJ_BA06 refNF/CNPJ
mod_B18 refNF/mod
mod_BA07 refNF/mod
serie_B19 refNF/serie
serie_BA08 refNF/serie
nNF_B20 refNF/nNF
nNF_BA09 refNF/nNF
cUF_B20b refNFP/cUF
cUF_BA11 refNFP/cUF
AAMM_B20c refNFP/AAMM
AAMM_BA12 refNFP/AAMM
CNPJ_B20d refNFP/CNPJ
CNPJ_BA13 refNFP/CNPJ
CPF_B20e refNFP/CPF
CPF_BA14 refNFP/CPF
IE_B20f refNFP/IE
IE_BA15 refNFP/IE
mod_B20g refNFP/mod
mod_BA16 refNFP/mod
serie_B20h refNFP/serie
serie_BA17 refNFP/serie
nNF_BA18 refNFP/nNF
refCTe_BA19 refCTe
mod_BA21 refECF/mod
nECF_BA22 refECF/nECF
nCOO_BA23 refECF/nCOO
)";

// The export fields can come flat, which gives one detExport for the item, or as detExport parts,
// which give one element per part. In the tax lines the braces are replaced by grupoICMS, grupoIPI
// and grupoPISCOFINS when the item is written. The line order puts pRedBC before vBC; escreve
// reverses the two for the groups that need it.
const char* const kTabelaItem = R"(
nItem_H02 @nItem
cProd_I02 prod/cProd
cEAN_I03 prod/cEAN
cBarra_I03a prod/cBarra
xProd_I04 prod/xProd
NCM_I05 prod/NCM
CEST_I05c prod/CEST
indEscala_I05d prod/indEscala
CNPJFab_I05e prod/CNPJFab
cBenef_I05f prod/cBenef
*I05G prod/gCred
EXTIPI_I06 prod/EXTIPI
CFOP_I08 prod/CFOP
uCom_I09 prod/uCom
qCom_I10 prod/qCom
vUnCom_I10a prod/vUnCom
vProd_I11 prod/vProd
cEANTrib_I12 prod/cEANTrib
cBarraTrib_I71 prod/cBarraTrib
uTrib_I13 prod/uTrib
qTrib_I14 prod/qTrib
vUnTrib_I14a prod/vUnTrib
vFrete_I15 prod/vFrete
vSeg_I16 prod/vSeg
vDesc_I17 prod/vDesc
vOutro_I17a prod/vOutro
indTot_I17b prod/indTot
*DI prod/DI
nDraw_I51 prod/detExport/nDraw
nRE_I53 prod/detExport/exportInd/nRE
chNFe_I54 prod/detExport/exportInd/chNFe
qExport_I55 prod/detExport/exportInd/qExport
*detExport prod/detExport
xPED_I30 prod/xPed
xPED_I60 prod/xPed
nItemPed_I31 prod/nItemPed
nItemPed_I61 prod/nItemPed
nRECOPI_LB01 prod/nRECOPI
cProdANP_L102 -
UFCons_L120 -
cProdANP_LA02 prod/comb/cProdANP
descANP_LA03 prod/comb/descANP
UFCons_LA06 prod/comb/UFCons
pBio_LA17 prod/comb/pBio
*LA18 prod/comb/origComb
vTotTrib_M02 imposto/vTotTrib
orig_N11 imposto/ICMS/{ICMS}/orig
CST_N12 imposto/ICMS/{ICMS}/CST
CSOSN_N12a imposto/ICMS/{ICMS}/CSOSN
modBC_N13 imposto/ICMS/{ICMS}/modBC
pRedBC_N14 imposto/ICMS/{ICMS}/pRedBC
cBenefRBC_N14a imposto/ICMS/{ICMS}/cBenefRBC
vBC_N15 imposto/ICMS/{ICMS}/vBC
pICMS_N16 imposto/ICMS/{ICMS}/pICMS
VICMSOP_N16A imposto/ICMS/{ICMS}/vICMSOp
PDIF_N16B imposto/ICMS/{ICMS}/pDif
VICMSDIF_N16C imposto/ICMS/{ICMS}/vICMSDif
vICMS_N17 imposto/ICMS/{ICMS}/vICMS
vBCFCP_N17a imposto/ICMS/{ICMS}/vBCFCP
pFCP_N17b imposto/ICMS/{ICMS}/pFCP
vFCP_N17c imposto/ICMS/{ICMS}/vFCP
qBCMono_N37a imposto/ICMS/{ICMS}/qBCMono
adRemICMS_N38 imposto/ICMS/{ICMS}/adRemICMS
vICMSMono_N39 imposto/ICMS/{ICMS}/vICMSMono
modBCST_N18 imposto/ICMS/{ICMS}/modBCST
pMVAST_N19 imposto/ICMS/{ICMS}/pMVAST
pRedBCST_N20 imposto/ICMS/{ICMS}/pRedBCST
vBCST_N21 imposto/ICMS/{ICMS}/vBCST
pICMSST_N22 imposto/ICMS/{ICMS}/pICMSST
vICMSST_N23 imposto/ICMS/{ICMS}/vICMSST
vBCFCPST_N23a imposto/ICMS/{ICMS}/vBCFCPST
pFCPST_N23b imposto/ICMS/{ICMS}/pFCPST
vFCPST_N23d imposto/ICMS/{ICMS}/vFCPST
qBCMonoReten_N39a imposto/ICMS/{ICMS}/qBCMonoReten
adRemICMSReten_N40 imposto/ICMS/{ICMS}/adRemICMSReten
vICMSMonoReten_N41 imposto/ICMS/{ICMS}/vICMSMonoReten
pRedAdRem_N47 imposto/ICMS/{ICMS}/pRedAdRem
motRedAdRem_N48 imposto/ICMS/{ICMS}/motRedAdRem
vICMSMonoOP_N41a imposto/ICMS/{ICMS}/vICMSMonoOp
pDif_n42 imposto/ICMS/{ICMS}/pDif
vICMSMonoDif_N43 imposto/ICMS/{ICMS}/vICMSMonoDif
vBCSTRet_N26 imposto/ICMS/{ICMS}/vBCSTRet
pST_N26a imposto/ICMS/{ICMS}/pST
vICMSSubstituto_N26b imposto/ICMS/{ICMS}/vICMSSubstituto
vICMSSTRet_N27 imposto/ICMS/{ICMS}/vICMSSTRet
vBCFCPSTRet_N27a imposto/ICMS/{ICMS}/vBCFCPSTRet
pFCPSTRet_N27b imposto/ICMS/{ICMS}/pFCPSTRet
vFCPSTRet_N27d imposto/ICMS/{ICMS}/vFCPSTRet
qBCMonoRet_N43a imposto/ICMS/{ICMS}/qBCMonoRet
adRemICMSRet_N44 imposto/ICMS/{ICMS}/adRemICMSRet
vICMSMonoRet_N45 imposto/ICMS/{ICMS}/vICMSMonoRet
vBCSTDest_N31 imposto/ICMS/{ICMS}/vBCSTDest
vICMSSTDest_N32 imposto/ICMS/{ICMS}/vICMSSTDest
pCredSN_N29 imposto/ICMS/{ICMS}/pCredSN
vCredICMSSN_N30 imposto/ICMS/{ICMS}/vCredICMSSN
vICMSDeson_N28a imposto/ICMS/{ICMS}/vICMSDeson
vICMSDeson_N27a imposto/ICMS/{ICMS}/vICMSDeson
motDesICMS_N28 imposto/ICMS/{ICMS}/motDesICMS
indDeduzDeson_N28b imposto/ICMS/{ICMS}/indDeduzDeson
cEnq_O06 imposto/IPI/cEnq
CST_O09 imposto/IPI/{IPI}/CST
vBC_O10 imposto/IPI/{IPI}/vBC
pIPI_O13 imposto/IPI/{IPI}/pIPI
vIPI_O14 imposto/IPI/{IPI}/vIPI
vBC_P02 imposto/II/vBC
vDespAdu_P03 imposto/II/vDespAdu
vII_P04 imposto/II/vII
vIOF_P05 imposto/II/vIOF
CST_Q06 imposto/PIS/{PIS}/CST
vBC_Q07 imposto/PIS/{PIS}/vBC
pPis_Q08 imposto/PIS/{PIS}/pPIS
qBCProd_Q10 imposto/PIS/{PIS}/qBCProd
vAliqProd_Q11 imposto/PIS/{PIS}/vAliqProd
vPIS_Q09 imposto/PIS/{PIS}/vPIS
CST_S06 imposto/COFINS/{COFINS}/CST
vBC_S07 imposto/COFINS/{COFINS}/vBC
pcofins_S08 imposto/COFINS/{COFINS}/pCOFINS
qBCProd_S09 imposto/COFINS/{COFINS}/qBCProd
vAliqProd_S10 imposto/COFINS/{COFINS}/vAliqProd
vcofins_S11 imposto/COFINS/{COFINS}/vCOFINS
vBCUFDest_NA03 imposto/ICMSUFDest/vBCUFDest
vBCFCPUfDest_NA04 imposto/ICMSUFDest/vBCFCPUFDest
pFCPUFDest_NA05 imposto/ICMSUFDest/pFCPUFDest
pICMSUFDest_NA07 imposto/ICMSUFDest/pICMSUFDest
pICMSInter_NA09 imposto/ICMSUFDest/pICMSInter
pICMSInterPart_NA11 imposto/ICMSUFDest/pICMSInterPart
vFCPUFDest_NA13 imposto/ICMSUFDest/vFCPUFDest
vICMSUFDest_NA15 imposto/ICMSUFDest/vICMSUFDest
vICMSUFRemet_NA17 imposto/ICMSUFDest/vICMSUFRemet
pDevol_UA02 impostoDevol/pDevol
vIPIDevol_UA04 impostoDevol/IPI/vIPIDevol
infAdProd_V01 infAdProd
)";

// A DI with no fields of its own is skipped by the writer together with its ADI children, so
// additions have to sit under a DI that has its columns.
const char* const kTabelaDI = R"(
nDI_I19 nDI
dDI_I20 dDI
xLocDesemb_I21 xLocDesemb
UFDesemb_I22 UFDesemb
dDesemb_I23 dDesemb
tpViaTransp_I23a tpViaTransp
vAFRMM_I23b vAFRMM
tpIntermedio_I23c tpIntermedio
cnpj_I23d CNPJ
ufTerceiro_I23e UFTerceiro
cExportador_I24 cExportador
*ADI adi
)";

const char* const kTabelaADI = R"(
nAdicao_I26 nAdicao
nSeqAdic_I27 nSeqAdic
cFabricante_I28 cFabricante
vDescDI_I29 vDescDI
nDraw_I29a nDraw
)";

// Used for detExport parts, where the ExportInd data is a nested part. The item's table names the
// same nDraw_I51 column for the flat form.
const char* const kTabelaDetExport = R"(
nDraw_I51 nDraw
*ExportInd exportInd
)";

const char* const kTabelaExportInd = R"(
nRE_I53 nRE
chNFe_I54 chNFe
qExport_I55 qExport
)";

const char* const kTabelaI05G = R"(
cCredPresumido_I05h cCredPresumido
pCredPresumido_I05i pCredPresumido
vCredPresumido_I05j vCredPresumido
)";

const char* const kTabelaLA18 = R"(
indImport_LA19 indImport
cUFOrig_LA20 cUFOrig
pOrig_LA21 pOrig
)";

const char* const kTabelaAUTXML = R"(
CNPJ_GA02 CNPJ
CPF_GA03 CPF
)";

// The note's table sends this group to "cobr/", so several COBR records share one cobr element.
// Each record is written with its own map of created elements and so gets its own dup: three
// records with instalments give one cobr with three dup. The invoice columns belong in the first
// record alone, since a second one that fills them would write a second fat.
const char* const kTabelaCOBR = R"(
nFat_Y03 fat/nFat
vOrig_Y04 fat/vOrig
vDesc_Y05 fat/vDesc
vLiq_Y06 fat/vLiq
nDup_Y08 dup/nDup
dVenc_Y09 dup/dVenc
vDup_Y10 dup/vDup
)";

// vTroco leaves the part through "../" because the change belongs to pag and not to one detPag;
// terminaPosteriores puts it there after the last payment. The two YB columns are accepted here
// and written nowhere, as the YB part has lines for them.
const char* const kTabelaYA = R"(
TPAG_YA02 tPag
xPag_YA02a xPag
VPAG_YA03 vPag
CNPJPag_YA03c CNPJPag
UFPag_YA03d UFPag
TPINTEGRA_YA04a card/tpIntegra
CNPJ_YA05 card/CNPJ
TBAND_YA06 card/tBand
CAUT_YA07 card/cAut
CNPJReceb_YA07a card/CNPJReceb
VTROCO_YA09 ../vTroco
CNPJ_YB02 -
idCadIntTran_YB02 -
)";

const char* const kTabelaYB = R"(
CNPJ_YB02 CNPJ
idCadIntTran_YB02 idCadIntTran
idCadIntTran_YB03 idCadIntTran
)";

// Where a column or group goes, and its rank among the siblings of its level.
struct TDestino {
    int ordem = 0;
    QString caminho;
};

// A table of one level: column (lower case) or "*group" to its place.
using TTabela = QHash<QString, TDestino>;

// Lines that do not split into exactly two words are passed over, which covers blank ones. The
// rank counts accepted lines from 0: in the note's table cUF_B02 is the third, so it is stored as
// "cuf_b02" with rank 2 and path ide/cUF. A column listed twice in one table would keep the later
// line.
TTabela montaTabela(const char* texto) {
    TTabela tabela;
    int ordem = 0;
    for (const QString& linha : QString::fromLatin1(texto).split(u'\n', Qt::SkipEmptyParts)) {
        // simplified() folds runs of spaces into one, so columns may be aligned in the table text
        // without producing empty parts.
        const QStringList partes = linha.simplified().split(u' ');
        if (partes.size() != 2) continue;
        tabela.insert(partes.at(0).toLower(), TDestino{ordem++, partes.at(1)});
    }
    return tabela;
}

// An unknown level gets an empty table, not an error; the refusal comes from escreve, when it
// finds no line for a column or group. A new kind of part needs an entry here in upper case and a
// starred line in the table of its parent.
const TTabela& tabela(const QString& nivel) {
    static const QHash<QString, TTabela> tabelas = {
        {QStringLiteral("NFE"), montaTabela(kTabelaNota)},       {QStringLiteral("ITEM"), montaTabela(kTabelaItem)},
        {QStringLiteral("NREF"), montaTabela(kTabelaNref)},      {QStringLiteral("DI"), montaTabela(kTabelaDI)},
        {QStringLiteral("ADI"), montaTabela(kTabelaADI)},        {QStringLiteral("DETEXPORT"), montaTabela(kTabelaDetExport)},
        {QStringLiteral("EXPORTIND"), montaTabela(kTabelaExportInd)}, {QStringLiteral("I05G"), montaTabela(kTabelaI05G)},
        {QStringLiteral("LA18"), montaTabela(kTabelaLA18)},      {QStringLiteral("AUTXML"), montaTabela(kTabelaAUTXML)},
        {QStringLiteral("COBR"), montaTabela(kTabelaCOBR)},      {QStringLiteral("YA"), montaTabela(kTabelaYA)},
        {QStringLiteral("YB"), montaTabela(kTabelaYB)},
    };
    // Static because the function returns a reference, which has to outlive the call.
    static const TTabela vazia;
    const auto achada = tabelas.constFind(nivel.toUpper());
    return achada == tabelas.cend() ? vazia : *achada;
}

// --- The TX2 records ------------------------------------------------------------------------

struct TNo {
    QString grupo;                          // "NFE", "ITEM", "COBR" or the part's name
    QList<QPair<QString, QString>> campos;  // column name and value, in text order
    // Children are held by value, so the tree owns its nodes and copying a node copies what is
    // below it.
    QList<TNo> filhos;
};

// A column name that carries a layout field id (tag, "_", letters and a number).
bool campoDoLeiaute(const QString& nome) {
    // CST_N12 and xPag_YA02a match. A name without an underscore, or without digits after the
    // letters, does not, and the writer then passes over it instead of refusing it as an unknown
    // field.
    static const QRegularExpression id(QStringLiteral("^[A-Za-z0-9]+_[A-Za-z]{1,2}[0-9]+[A-Za-z0-9]*$"));
    return id.match(nome).hasMatch();
}

struct TLote {
    QList<TNo> notas;
    // True when the batch header has IGNORARMODO=true; the conversion then picks the normal
    // servers whatever the component's mode is.
    bool ignorarModo = false;
};

// Reads the text line by line and keeps the chain of open levels: INCLUIR lines open one, SALVAR
// lines close it, and other lines are fields of the innermost. A line out of place raises with its
// number, so a batch is read whole or not at all.
TLote leLote(const QString& texto) {
    TLote lote;
    // These pointers lead into lists that hold nodes by value, and appending may move a list's
    // elements. It works because a node is appended only to the children of the innermost open
    // level, whose earlier children are closed, and a note only when no level is open. Appending
    // to an outer level while an inner one is open would leave dangling pointers.
    QList<TNo*> pilha;   // the open levels, innermost last
    int numeroLinha = 0;
    // Builds the exception and leaves the throw to the caller. The line number is captured by
    // reference, so the message has its value at the moment of the error.
    const auto erro = [&numeroLinha](const QString& motivo) {
        return Exception(QStringLiteral("TX2 inválido na linha %1: %2").arg(numeroLinha).arg(motivo));
    };
    const auto abre = [&](const QString& grupo) {
        if (pilha.isEmpty()) throw erro(QStringLiteral("%1 fora de uma nota").arg(grupo));
        pilha.last()->filhos.append(TNo{grupo, {}, {}});
        pilha.append(&pilha.last()->filhos.last());
    };
    // At least two open levels are required, so a part can be closed but the note itself cannot:
    // SALVAR does that. The name must match the innermost group, which refuses crossed openings
    // and closings.
    const auto fecha = [&](const QString& grupo) {
        if (pilha.size() < 2 || pilha.last()->grupo.compare(grupo, Qt::CaseInsensitive) != 0)
            throw erro(QStringLiteral("fechamento de %1 sem abertura").arg(grupo));
        pilha.removeLast();
    };
    // The number rises before blank lines are skipped, so messages count lines as a text editor
    // does. Trimming also takes off the carriage return of Windows line ends.
    for (QString linha : texto.split(u'\n')) {
        ++numeroLinha;
        linha = linha.trimmed();
        if (linha.isEmpty()) continue;
        const QString chave = linha.section(u'=', 0, 0).trimmed();
        // Everything after the first equals sign is the value, so "infCpl_Z03=a=b" gives "a=b". A
        // line without the sign becomes a field with an empty value.
        const QString valor = linha.contains(u'=') ? linha.section(u'=', 1) : QString();
        const QString maiuscula = chave.toUpper();
        if (maiuscula == u"INCLUIR" && !linha.contains(u'=')) {
            if (!pilha.isEmpty()) throw erro(QStringLiteral("INCLUIR dentro de outra nota"));
            lote.notas.append(TNo{QStringLiteral("NFE"), {}, {}});
            pilha.append(&lote.notas.last());
        } else if (maiuscula == u"SALVAR" && !linha.contains(u'=')) {
            // Exactly one open level means the note is there and its items and parts are closed.
            if (pilha.size() != 1) throw erro(QStringLiteral("SALVAR com grupo aberto ou sem nota"));
            pilha.clear();
        } else if (maiuscula == u"INCLUIRITEM") {
            abre(QStringLiteral("ITEM"));
        } else if (maiuscula == u"SALVARITEM") {
            fecha(QStringLiteral("ITEM"));
        } else if (maiuscula == u"INCLUIRCOBRANCA") {
            abre(QStringLiteral("COBR"));
        } else if (maiuscula == u"SALVARCOBRANCA") {
            fecha(QStringLiteral("COBR"));
        } else if (maiuscula == u"INCLUIRPARTE") {
            // The part's name comes from the value, as in INCLUIRPARTE=YA. It is not checked here:
            // the writer refuses a name that the parent level has no starred line for.
            abre(valor.trimmed());
        } else if (maiuscula == u"SALVARPARTE") {
            fecha(valor.trimmed());
        } else if (pilha.isEmpty()) {
            // Outside a note the header may have these three settings. NUMLOTE and FORMATO are
            // accepted and not used, and another name raises, which catches a field written after
            // its note was closed.
            if (maiuscula == u"IGNORARMODO") lote.ignorarModo = valor.trimmed().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
            else if (maiuscula != u"NUMLOTE" && maiuscula != u"FORMATO")
                throw erro(QStringLiteral("campo %1 fora de uma nota").arg(chave));
        } else {
            pilha.last()->campos.append({chave, valor});
        }
    }
    // Text that ends inside a note is refused, so a truncated batch does not pass as a shorter
    // one.
    if (!pilha.isEmpty()) throw erro(QStringLiteral("nota sem SALVAR"));
    return lote;
}

// --- The XML ----------------------------------------------------------------------------------

QString ultimosDois(const QString& valor) { return valor.trimmed().right(2); }

// Chooses the element that holds an item's ICMS. A filled CSOSN decides alone, even if a CST is
// there too; the CST counts when there is no CSOSN.
QString grupoICMS(const TNo& item) {
    QString cst, csosn;
    for (const auto& [nome, valor] : item.campos) {
        if (nome.compare(QLatin1String("CST_N12"), Qt::CaseInsensitive) == 0) cst = valor.trimmed();
        if (nome.compare(QLatin1String("CSOSN_N12a"), Qt::CaseInsensitive) == 0) csosn = valor.trimmed();
    }
    if (!csosn.isEmpty()) {
        // These codes have a group of their own name. 203 shares the group of 202, and the
        // remaining ones, such as 103 or 400, go to ICMSSN102.
        if (csosn == u"101" || csosn == u"201" || csosn == u"202" || csosn == u"500" || csosn == u"900")
            return QStringLiteral("ICMSSN") + csosn;
        if (csosn == u"203") return QStringLiteral("ICMSSN202");
        return QStringLiteral("ICMSSN102");
    }
    // The CST may come with the origin digit before it: "060" gives 60 and ICMS60, and "041" gives
    // 41, which is written in ICMS40 like 50.
    const QString c = ultimosDois(cst);
    if (c == u"41" || c == u"50") return QStringLiteral("ICMS40");
    return QStringLiteral("ICMS") + c;
}

// Takes the first column of that name in any letter case. A missing column and a blank one both
// give an empty text, so callers cannot tell them apart.
QString valorDe(const TNo& no, const QString& coluna) {
    for (const auto& [nome, valor] : no.campos)
        if (nome.compare(coluna, Qt::CaseInsensitive) == 0) return valor.trimmed();
    return {};
}

// Taxed codes go to IPITrib. The others, and an item without a CST, go to IPINT.
QString grupoIPI(const TNo& item) {
    const QString c = ultimosDois(valorDe(item, QStringLiteral("CST_O09")));
    return c == u"00" || c == u"49" || c == u"50" || c == u"99" ? QStringLiteral("IPITrib") : QStringLiteral("IPINT");
}

// One rule for both taxes, with the tax name as prefix: PIS with "01" gives PISAliq, COFINS with
// "06" gives COFINSNT. A code outside 01 to 09, or an empty one, falls to the Outr group.
QString grupoPISCOFINS(const QString& imposto, const QString& cst) {
    const QString c = ultimosDois(cst);
    if (c == u"01" || c == u"02") return imposto + QStringLiteral("Aliq");
    if (c == u"03") return imposto + QStringLiteral("Qtde");
    if (c == u"04" || c == u"05" || c == u"06" || c == u"07" || c == u"08" || c == u"09") return imposto + QStringLiteral("NT");
    return imposto + QStringLiteral("Outr");
}

// Writes a tree of TNo into DOM elements. One object serves a whole batch, so terminaPosteriores
// has to run after each note to place and clear what escreve put off. The document is held by
// reference and must outlive the writer.
class TEscritor {
public:
    explicit TEscritor(QDomDocument& doc) : doc_(doc) {}

    // Gathers the level's fields and child groups in one list, sorts it by table rank and then
    // creates the elements, so the XML follows the layout whatever the TX2 order was. Child groups
    // are written by recursion with their own table. The element parameter is a handle to the same
    // node, so passing it by value is enough.
    void escreve(const TNo& no, QDomElement elemento) {
        const TTabela& t = tabela(no.grupo);
        // One thing to write: either campo or filho is set and the other is null. Both point into
        // the record being written, which stays unchanged meanwhile.
        struct TEntrada {
            int ordem;
            QString caminho;
            const QPair<QString, QString>* campo;
            const TNo* filho;
        };
        QList<TEntrada> entradas;
        // In ICMS90 and ICMSSN900 the reduction comes after the base, unlike
        // every other group that has both: it sorts right behind vBC there.
        const bool reducaoAposBase =
            no.grupo == u"ITEM" && (grupoICMS(no) == u"ICMS90" || grupoICMS(no) == u"ICMSSN900");
        for (const auto& campo : no.campos) {
            if (!campoDoLeiaute(campo.first)) continue;   // settings of the component (printer, e-mail)
            // The search comes before the test for an empty value, so a column with a layout id
            // that the table lacks raises even when it is blank.
            const auto destino = t.constFind(campo.first.toLower());
            if (destino == t.cend())
                throw Exception(QStringLiteral("Campo %1 do TX2 não previsto no leiaute 4.00 da NF-e (grupo %2).")
                                    .arg(campo.first, no.grupo));
            if (destino->caminho == u"-") continue;
            // An empty value is a field the note does not have: the layout has no empty elements.
            if (campo.second.trimmed().isEmpty()) continue;
            // Ranks are doubled to leave an odd number free between neighbours. If vBC has table
            // rank n it sorts at 2n and the next line at 2n+2, so the reduction moved to 2n+1
            // lands between them. Another field that has to change place could use a free odd rank
            // in the same way.
            int ordem = destino->ordem * 2;
            if (reducaoAposBase && destino->caminho.endsWith(QLatin1String("{ICMS}/pRedBC")))
                ordem = t.value(QStringLiteral("vbc_n15")).ordem * 2 + 1;
            entradas.append({ordem, destino->caminho, &campo, nullptr});
        }
        for (const TNo& filho : no.filhos) {
            // Groups are stored with a star before the name, so a group and a column of the same
            // name cannot be confused.
            const auto destino = t.constFind(QStringLiteral("*") + filho.grupo.toLower());
            if (destino == t.cend())
                throw Exception(QStringLiteral("Grupo %1 do TX2 não previsto no leiaute 4.00 da NF-e (dentro de %2).")
                                    .arg(filho.grupo, no.grupo));
            // A DI group without fields of its own only repeats the additions already written.
            if (filho.grupo.compare(QLatin1String("DI"), Qt::CaseInsensitive) == 0 && filho.campos.isEmpty()) continue;
            entradas.append({destino->ordem * 2, destino->caminho, nullptr, &filho});
        }
        // The sort must be stable: all ITEM groups of a note share one rank, and so do repeated
        // parts such as YA, and they have to keep their TX2 order.
        std::stable_sort(entradas.begin(), entradas.end(), [](const TEntrada& a, const TEntrada& b) { return a.ordem < b.ordem; });

        // The elements made during this call, by path below the level; the empty path is the
        // level's own element and ends the recursion in garante. Thanks to it ide/cUF and ide/cNF
        // land in one ide. It is local to the call, so two items do not share a prod.
        QHash<QString, QDomElement> criados;
        criados.insert(QString(), elemento);
        for (const TEntrada& e : entradas) {
            QString caminho = e.caminho;
            // With CST 000 the path imposto/ICMS/{ICMS}/vBC becomes imposto/ICMS/ICMS00/vBC. This
            // is done before garante sees the path, so the fields of one tax meet in the same
            // group element.
            if (no.grupo == u"ITEM") {
                caminho.replace(QStringLiteral("{ICMS}"), grupoICMS(no));
                caminho.replace(QStringLiteral("{IPI}"), grupoIPI(no));
                caminho.replace(QStringLiteral("{PIS}"), grupoPISCOFINS(QStringLiteral("PIS"), valorDe(no, QStringLiteral("CST_Q06"))));
                caminho.replace(QStringLiteral("{COFINS}"),
                                grupoPISCOFINS(QStringLiteral("COFINS"), valorDe(no, QStringLiteral("CST_S06"))));
            }
            if (e.filho) {
                // A path such as "cobr/" has no element per part: the part's fields go into the
                // shared element, made on first use.
                if (caminho.endsWith(u'/')) {
                    escreve(*e.filho, garante(criados, caminho.chopped(1)));
                } else {
                    // Containers are shared and parts are not: two YA parts under pag/detPag give
                    // one pag with two detPag.
                    QDomElement pai = garante(criados, caminho.section(u'/', 0, -2));
                    QDomElement parte = doc_.createElement(caminho.section(u'/', -1));
                    // Attached before the part is written, because a "../" field inside it asks
                    // for the element's parent, which would be null on a loose element.
                    pai.appendChild(parte);
                    escreve(*e.filho, parte);
                }
                continue;
            }
            const QString valor = e.campo->second.trimmed();
            if (caminho.startsWith(QLatin1String("../"))) {
                // A field of the part's parent (the change of the payments): written after the parts.
                posteriores_.append({elemento.parentNode().toElement(), caminho.mid(3), valor});
                continue;
            }
            const QString nome = caminho.section(u'/', -1);
            QDomElement pai = garante(criados, caminho.section(u'/', 0, -2));
            // An attribute such as @nItem is set on the element that the rest of the path names;
            // for a bare "@Id" that is the level's own element.
            if (nome.startsWith(u'@')) {
                pai.setAttribute(nome.mid(1), valor);
            } else {
                // A new element is made for each field without looking for an existing one, so a
                // column repeated in a record gives repeated elements.
                QDomElement campo = doc_.createElement(nome);
                campo.appendChild(doc_.createTextNode(valor));
                pai.appendChild(campo);
            }
        }
    }

    // Places the fields put off by escreve at the end of their parent. An element of that name
    // already there is removed first, so if two payments give a change, one vTroco remains, with
    // the later value, behind the last detPag. The list is emptied so that the next note starts
    // without leftovers.
    void terminaPosteriores() {
        for (const auto& p : std::as_const(posteriores_)) {
            QDomElement pai = p.pai;
            QDomElement existente = pai.firstChildElement(p.nome);
            if (!existente.isNull()) pai.removeChild(existente);
            QDomElement campo = doc_.createElement(p.nome);
            campo.appendChild(doc_.createTextNode(p.valor));
            pai.appendChild(campo);
        }
        posteriores_.clear();
    }

private:
    // Returns the element of a path and creates what is missing on the way: for total/ICMSTot it
    // first makes total, then ICMSTot inside it. Containers are appended when first needed, so
    // their order comes from the sorted entries and not from a list of containers.
    QDomElement garante(QHash<QString, QDomElement>& criados, const QString& caminho) {
        const auto achado = criados.constFind(caminho);
        if (achado != criados.cend()) return *achado;
        QDomElement pai = garante(criados, caminho.contains(u'/') ? caminho.section(u'/', 0, -2) : QString());
        QDomElement novo = doc_.createElement(caminho.section(u'/', -1));
        pai.appendChild(novo);
        criados.insert(caminho, novo);
        return novo;
    }

    struct TPosterior {
        QDomElement pai;
        QString nome, valor;
    };
    QDomDocument& doc_;
    // Holds element handles of the note being written, which is why it is emptied before the next
    // note.
    QList<TPosterior> posteriores_;
};

using componentes::textoElemento;

// The first element of that local name anywhere under `pai`.
QDomElement procura(const QDomElement& pai, const QString& nome) {
    // Goes down into an element before trying its next sibling, so the first match in document
    // order wins, even if a later one is less deep. Both names are compared because an element
    // with a prefix has the plain name as its local name alone. Without a match the result is a
    // null element, whose text is empty.
    for (QDomElement e = pai.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (e.localName() == nome || e.tagName() == nome) return e;
        const QDomElement dentro = procura(e, nome);
        if (!dentro.isNull()) return dentro;
    }
    return QDomElement();
}

// Collects the matches in document order. It does not look inside an element that matched, so
// nested elements of the same name are not listed apart.
QList<QDomElement> todos(const QDomElement& pai, const QString& nome) {
    QList<QDomElement> achados;
    for (QDomElement e = pai.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (e.localName() == nome || e.tagName() == nome) achados << e;
        else achados << todos(e, nome);
    }
    return achados;
}

QDomDocument leXml(const QString& texto, const QString& origem) {
    // The shared reader resolves no DTD and no external entity, and refuses deep nesting.
    if (texto.contains(QLatin1String("<!DOCTYPE"), Qt::CaseInsensitive) || texto.contains(QLatin1String("<!ENTITY"), Qt::CaseInsensitive))
        throw Exception(QStringLiteral("%1: XML com declarações de tipo não é aceito.").arg(origem));
    // The reader's error is turned into the component's own exception, with its message kept.
    try {
        return net::xml::parse(texto, origem + QStringLiteral(": XML"));
    } catch (const net::XmlError& e) {
        throw Exception(e.message());
    }
}

// Removes the elements left with neither text, attributes nor children (a
// part whose fields were all empty): the layout has no empty element.
void removeVazios(QDomElement pai) {
    // The next sibling is taken before the removal, since a removed element has none. Children are
    // cleaned first, so emptiness travels upwards: a detPag without fields goes, and then a pag
    // that held nothing else. An element with an attribute stays.
    for (QDomElement e = pai.firstChildElement(); !e.isNull();) {
        QDomElement proximo = e.nextSiblingElement();
        removeVazios(e);
        if (e.firstChildElement().isNull() && e.text().trimmed().isEmpty() && e.attributes().isEmpty())
            pai.removeChild(e);
        e = proximo;
    }
}

// Reads a field two levels down. A missing group or field gives an empty text, because a null
// element answers with null elements and empty texts.
QString textoEm(const QDomElement& inf, const char* grupo, const char* campo) {
    return inf.firstChildElement(QLatin1String(grupo)).firstChildElement(QLatin1String(campo)).text().trimmed();
}

// Refuses a note whose key disagrees with its own fields (an emission form
// changed without a new key is refused by the authority as a key mismatch),
// and a contingency note without its moment and a reason of 15 to 256 characters.
void confereNota(const QDomElement& inf) {
    // Works on the finished infNFe, after defaults and removals, so it judges what is going to be
    // signed.
    const QString id = inf.attribute(QStringLiteral("Id"));
    static const QRegularExpression formato(QStringLiteral("^NFe[0-9]{44}$"));
    if (!formato.match(id).hasMatch()) throw Exception(QStringLiteral("Nota sem chave de acesso (ID_A03) no TX2."));
    const QString chave = id.mid(3);
    componentes::confereChavePropria(inf, chave, QStringLiteral("a nota"), QStringLiteral("na nota"), "nNF", "cNF");
    componentes::confereChavesReferenciadas(
        inf,
        {{"NFref", "refNFe", {QStringLiteral("55"), QStringLiteral("65")}, "NF-e referenciada"},
         {"NFref", "refCTe", {QStringLiteral("57")}, "CT-e referenciado"}},
        QStringLiteral("da NF-e ") + chave);
    const QString tpEmis = textoEm(inf, "ide", "tpEmis");
    const QString justificativa = textoEm(inf, "ide", "xJust");
    // An absent emission form counts as normal; a filled one other than 1 is contingency.
    const bool contingencia = !tpEmis.isEmpty() && tpEmis != u"1";
    if (contingencia && textoEm(inf, "ide", "dhCont").isEmpty())
        throw Exception(
            QStringLiteral("NF-e %1 em contingência sem a data e hora de entrada em contingência.").arg(chave));
    // The length is also checked on a normal note that has a reason, so a stray short xJust is
    // refused. The text was trimmed by textoEm, so spaces at the ends do not count towards the 15.
    if ((contingencia || !justificativa.isEmpty()) && (justificativa.size() < 15 || justificativa.size() > 256))
        throw Exception(QStringLiteral("NF-e %1: o motivo da contingência deve ter de 15 a 256 caracteres (tem %2).")
                            .arg(chave)
                            .arg(justificativa.size()));
}

} // namespace

// --- Conversion ---------------------------------------------------------------------------------

QString TspdNFe::ConverterLoteParaXml(const QString& lote, TTipoLote, const QString& layout) {
    if (layout != u"pl_009n" && layout != u"pl_009")
        throw Exception(QStringLiteral("Leiaute %1 não suportado pelo componente NF-e.").arg(layout));
    const TLote lido = leLote(lote);
    // A batch with header fields alone parses without error, so the empty case has to be refused
    // here.
    if (lido.notas.isEmpty()) throw Exception(QStringLiteral("O lote não tem nenhuma nota (INCLUIR ... SALVAR)."));

    QDomDocument doc;
    // Only the batch declares the namespace: the notes inherit it, and sent
    // inside enviNFe (which declares it again) they sign and verify alike.
    QDomElement raiz = doc.createElement(QStringLiteral("lote"));
    raiz.setAttribute(QStringLiteral("xmlns"), kNsNFe);
    doc.appendChild(raiz);
    TEscritor escritor(doc);
    for (const TNo& nota : lido.notas) {
        // An explicit 3.10 is refused by name before anything of the note is written. A note
        // without the version column goes on and gets 4.00 below.
        const QString versao = valorDe(nota, QStringLiteral("versao_A02"));
        if (versao == u"3.10")
            throw Exception(QStringLiteral("NF-e no leiaute 3.10 não é mais aceita pela SEFAZ: gere a nota no leiaute 4.00."));
        QDomElement nfe = doc.createElement(QStringLiteral("NFe"));
        raiz.appendChild(nfe);
        QDomElement inf = doc.createElement(QStringLiteral("infNFe"));
        nfe.appendChild(inf);
        escritor.escreve(nota, inf);
        // Has to come before removeVazios: a pag whose payments were blank but which has a change
        // must already hold its vTroco, or it would be removed as empty.
        escritor.terminaPosteriores();
        removeVazios(inf);
        if (inf.attribute(QStringLiteral("versao")).isEmpty()) inf.setAttribute(QStringLiteral("versao"), QStringLiteral("4.00"));
        confereNota(inf);
    }
    // Set after the last note passed its checks, so a conversion that raises leaves the former
    // mode in place. EnviarNF and ConsultarRecibo read this field and not ModoOperacao, so
    // converting another batch in between can change the servers they use.
    modoEnvio_ = lido.ignorarModo ? TModoOperacao::moNormal : ModoOperacao;
    return textoElemento(raiz);
}

// --- Transmission -------------------------------------------------------------------------------

QString TspdNFe::ArquivoXmlDestinatario(const QString& chave) const {
    // The directory is joined as it is, so the property must end in a separator.
    return DiretorioXmlDestinatario + chave + QStringLiteral("-nfe.xml");
}

// Common call for the NF-e services whose address depends on the operating mode. The mode is a
// parameter because callers differ: sending and receipts use the mode of the batch, while the
// situation query uses the component's own.
QString TspdNFe::chamaServico(TModoOperacao modo, const QString& servico, const QString& namespaceWsdl, const QString& operacao,
                              const QString& pedido, const QString& retorno) const {
    TChamadaSefaz c;
    c.servico = servico;
    c.endereco = EnderecoServicoNaSecao(secaoServidores(modo, UF), servico);
    c.namespaceWsdl = namespaceWsdl;
    c.operacao = operacao;
    c.elementoDados = QStringLiteral("nfeDadosMsg");
    c.pedido = pedido;
    c.retorno = retorno;
    return chamaSefaz(c);
}

namespace {

// Follows a path such as emit/CNPJ from the given element. A step that does not exist gives an
// empty text instead of an error.
QString filhoTexto(const QDomElement& pai, const char* caminho) {
    QDomElement e = pai;
    for (const QString& parte : QString::fromLatin1(caminho).split(u'/')) e = e.firstChildElement(parte);
    return e.text().trimmed();
}

// The EPEC registration event (110140) of one note, unsigned: the note's
// issuer, emission, kind, recipient and totals, as the national service takes them.
QString eventoEPEC(const QDomElement& nota, int ambiente) {
    // The note is read from the signed batch, so the event repeats the values that the signature
    // covers.
    const QDomElement inf = nota.firstChildElement(QStringLiteral("infNFe"));
    const QString chave = inf.attribute(QStringLiteral("Id")).mid(3);
    const QString dhEmi = filhoTexto(inf, "ide/dhEmi");
    const QDomElement dest = inf.firstChildElement(QStringLiteral("dest"));
    QString idDest;
    // The recipient is identified by the first of the three elements present, in this order; with
    // none of them the event goes without an identification.
    for (const char* nome : {"CNPJ", "CPF", "idEstrangeiro"})
        if (!dest.firstChildElement(QLatin1String(nome)).isNull()) {
            idDest = QStringLiteral("<%1>%2</%1>")
                         .arg(QLatin1String(nome),
                              dest.firstChildElement(QLatin1String(nome)).text().trimmed().toHtmlEscaped());
            break;
        }
    const QString ieDest = filhoTexto(dest, "IE");
    // The issuer is a company or a person: the CPF is used when the note has no CNPJ.
    const QString emitente = !filhoTexto(inf, "emit/CNPJ").isEmpty()
                                 ? QStringLiteral("<CNPJ>%1</CNPJ>").arg(filhoTexto(inf, "emit/CNPJ"))
                                 : QStringLiteral("<CPF>%1</CPF>").arg(filhoTexto(inf, "emit/CPF"));
    const QString totais = QStringLiteral("<vNF>%1</vNF><vICMS>%2</vICMS><vST>%3</vST>")
                               .arg(filhoTexto(inf, "total/ICMSTot/vNF"), filhoTexto(inf, "total/ICMSTot/vICMS"),
                                    filhoTexto(inf, "total/ICMSTot/vST"));
    // The moment of the event is the note's emission moment, zone and all: the note was issued in EPEC then.
    const auto tag = [](const char* nome, const QString& valor) {
        return QStringLiteral("<%1>%2</%1>").arg(QLatin1String(nome), valor.toHtmlEscaped());
    };
    // The Id joins ID, the event type 110140, the 44 digits of the key and the sequence 01, 54
    // characters in all. Its parts are repeated in tpEvento, chNFe and nSeqEvento, so a change to
    // one has to be made in both places. The event declares no namespace of its own and takes it
    // from envEvento.
    return QStringLiteral("<evento versao=\"1.00\"><infEvento Id=\"ID110140") + chave + QStringLiteral("01\">") +
           tag("cOrgao", QStringLiteral("91")) + tag("tpAmb", QString::number(ambiente)) + emitente +
           tag("chNFe", chave) + tag("dhEvento", dhEmi) + tag("tpEvento", QStringLiteral("110140")) +
           tag("nSeqEvento", QStringLiteral("1")) + tag("verEvento", QStringLiteral("1.00")) +
           QStringLiteral("<detEvento versao=\"1.00\">") + tag("descEvento", QStringLiteral("EPEC")) +
           tag("cOrgaoAutor", filhoTexto(inf, "ide/cUF")) + tag("tpAutor", QStringLiteral("1")) +
           tag("verAplic", filhoTexto(inf, "ide/verProc")) + tag("dhEmi", dhEmi) +
           tag("tpNF", filhoTexto(inf, "ide/tpNF")) + tag("IE", filhoTexto(inf, "emit/IE")) + QStringLiteral("<dest>") +
           tag("UF", filhoTexto(inf, "dest/enderDest/UF")) + idDest +
           (ieDest.isEmpty() ? QString() : tag("IE", ieDest)) + totais +
           QStringLiteral("</dest></detEvento></infEvento></evento>");
}

} // namespace

// Registers the notes' events in one request and rewrites the answer in the form of the
// authorisation service, so the caller goes on with a receipt and a query as in the other modes.
// The protocols are kept in recibosEPEC_ for ConsultarRecibo.
QString TspdNFe::registraEPEC(const QString& numeroLote, const QList<QDomElement>& notas) {
    QString eventos;
    for (const QDomElement& nota : notas) eventos += eventoEPEC(nota, Ambiente);
    // The events are signed inside the finished envelope, because the namespace they inherit from
    // it is part of what a signature covers.
    const QString pedido =
        assinaElementos(QStringLiteral("<envEvento versao=\"1.00\" xmlns=\"%1\"><idLote>%2</idLote>%3</envEvento>")
                            .arg(kNsNFe, numeroLote.toHtmlEscaped(), eventos),
                        "infEvento", QStringLiteral("do evento"));
    TChamadaSefaz c;
    c.servico = QStringLiteral("NFeRecepcaoEvento");
    // The section is fixed: the events go to the same service whatever the component's UF is.
    c.endereco = EnderecoServicoNaSecao(QStringLiteral("AN"), c.servico);
    c.namespaceWsdl = QStringLiteral("http://www.portalfiscal.inf.br/nfe/wsdl/NFeRecepcaoEvento4");
    c.operacao = QStringLiteral("nfeRecepcaoEvento");
    c.elementoDados = QStringLiteral("nfeDadosMsg");
    c.pedido = pedido;
    c.retorno = QStringLiteral("retEnvEvento");
    const QString resposta = chamaSefaz(c);

    // The batch's answer speaks as the authorisation service does: a receipt
    // of our own, whose query gives each note's registration (124 when the
    // national service registered its event, its refusal otherwise).
    const QDomDocument doc = leXml(resposta, QStringLiteral("EnviarNF (EPEC)"));
    // procura takes the first cStat in document order, so this relies on the batch's status coming
    // before those of the events.
    const QString cStatLote = procura(doc.documentElement(), QStringLiteral("cStat")).text().trimmed();
    // Batch 15 gives the receipt EPEC15. The name depends on the batch number alone, so sending
    // the same number again replaces the stored answer.
    const QString recibo = QStringLiteral("EPEC") + numeroLote.trimmed();
    QString prots;
    for (const QDomElement& ret : todos(doc.documentElement(), QStringLiteral("retEvento"))) {
        const QString chave = procura(ret, QStringLiteral("chNFe")).text().trimmed();
        const QString cStat = procura(ret, QStringLiteral("cStat")).text().trimmed();
        const QString motivo = procura(ret, QStringLiteral("xMotivo")).text().trimmed();
        const QString protocolo = procura(ret, QStringLiteral("nProt")).text().trimmed();
        const QString quando = procura(ret, QStringLiteral("dhRegEvento")).text().trimmed();
        // 135 and 136 both mean that the event was registered and are reported as 124. Another
        // status passes through with its own reason.
        const bool registrado = cStat == u"135" || cStat == u"136";
        // The values are filled in by one call of arg, so a percent sign inside a reason is not
        // taken for a place marker. The nProt element is left out when the service gave no
        // protocol number.
        prots +=
            QStringLiteral(
                "<protNFe versao=\"4.00\"><infProt><tpAmb>%1</tpAmb><verAplic>EPEC</verAplic><chNFe>%2</chNFe>"
                "<dhRecbto>%3</dhRecbto>%4<cStat>%5</cStat><xMotivo>%6</xMotivo></infProt></protNFe>")
                .arg(QString::number(Ambiente), chave, quando,
                     protocolo.isEmpty() ? QString() : QStringLiteral("<nProt>%1</nProt>").arg(protocolo),
                     registrado ? QStringLiteral("124") : cStat,
                     (registrado ? QStringLiteral("EPEC 124 Recebido pelo Sistema de Registro de Eventos: ") + motivo
                                 : motivo)
                         .toHtmlEscaped());
    }
    // Stored whatever the batch's status was, though the receipt number is handed to the caller
    // only after a 128.
    recibosEPEC_.insert(recibo, prots);
    // 128 becomes 103 with an infRec, as for a batch received normally. Otherwise the service's
    // own status and reason are returned without a receipt, so there is nothing to query.
    const bool processado = cStatLote == u"128";
    return QStringLiteral(
               "<retEnviNFe versao=\"4.00\" xmlns=\"%1\"><tpAmb>%2</tpAmb><verAplic>EPEC</verAplic><cStat>%3</cStat>"
               "<xMotivo>%4</xMotivo><cUF>91</cUF><dhRecbto>%5</dhRecbto>%6</retEnviNFe>")
        .arg(kNsNFe, QString::number(Ambiente), processado ? QStringLiteral("103") : cStatLote,
             (processado ? QStringLiteral("Lote recebido com sucesso")
                         : procura(doc.documentElement(), QStringLiteral("xMotivo")).text().trimmed())
                 .toHtmlEscaped(),
             QDateTime::currentDateTime()
                 .toOffsetFromUtc(QDateTime::currentDateTime().offsetFromUtc())
                 .toString(Qt::ISODate),
             processado ? QStringLiteral("<infRec><nRec>%1</nRec><tMed>1</tMed></infRec>").arg(recibo) : QString());
}

// Checks that the notes are signed, remembers their exact text by key and sends them, or registers
// their events in EPEC. The reply does not settle the notes: ConsultarRecibo gives the outcome and
// files the documents.
QString TspdNFe::EnviarNF(const QString& numeroLote, const QString& xml) {
    const QDomDocument doc = leXml(xml, QStringLiteral("EnviarNF"));
    const QList<QDomElement> notas = todos(doc.documentElement(), QStringLiteral("NFe"));
    if (notas.isEmpty()) throw Exception(QStringLiteral("Nenhuma NF-e assinada para enviar."));
    // The whole batch is checked before a note is remembered or sent, so one unsigned note stops
    // it without side effects.
    for (const QDomElement& nota : notas)
        if (procura(nota, QStringLiteral("Signature")).isNull())
            throw Exception(QStringLiteral("A NF-e %1 não está assinada.")
                                .arg(nota.firstChildElement(QStringLiteral("infNFe")).attribute(QStringLiteral("Id"))));
    // The notes travel as signed, byte for byte: a parser's rewriting could
    // change what the signature covers.
    QString corpoNotas;
    // The character after NFe must be a space or the end of the tag, which keeps longer names out.
    // The lazy match ends at the nearest closing tag, so neighbouring notes stay apart, and the
    // dot has to match line breaks because a note may contain them.
    static const QRegularExpression elementoNota(QStringLiteral("<NFe[\\s>].*?</NFe>"), QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression idNota(QStringLiteral("Id=\"NFe([0-9]{44})\""));
    for (auto it = elementoNota.globalMatch(xml); it.hasNext();) {
        const QString texto = it.next().captured(0);
        // Remembered before the call, so the text is there even if the reply is lost. A note sent
        // again under the same key replaces the earlier text; processosDoRecibo then checks the
        // digest before joining a protocol to it.
        notasEnviadas_.insert(idNota.match(texto).captured(1), texto);
        corpoNotas += texto;
    }
    // In EPEC the notes are not sent: each one's registration event goes to the national service.
    if (modoEnvio_ == TModoOperacao::moEPEC) return registraEPEC(numeroLote, notas);
    const QString ns = QStringLiteral("http://www.portalfiscal.inf.br/nfe/wsdl/NFeAutorizacao4");
    // indSinc 0 asks for processing apart from the reply, which is why a receipt comes back and
    // has to be queried.
    const QString pedido = QStringLiteral("<enviNFe versao=\"4.00\" xmlns=\"%1\"><idLote>%2</idLote><indSinc>0</indSinc>%3</enviNFe>")
                               .arg(kNsNFe, numeroLote.toHtmlEscaped(), corpoNotas);
    return chamaServico(modoEnvio_, QStringLiteral("NFeAutorizacao"), ns, QStringLiteral("nfeAutorizacaoLote"), pedido,
                        QStringLiteral("retEnviNFe"));
}

// Pairs the protocols of a reply with the notes sent and builds their nfeProc texts. It writes no
// file and changes no component state; the signature check comes in as a function.
std::vector<ProcessoNFe> processosDoRecibo(const QString& resposta, const QHash<QString, QString>& enviadas,
                                           int (*verifica)(const QString& xml, QString* erro)) {
    // The statuses that end a note with a document to keep, whether authorised or denied. A
    // protocol with another status gives no nfeProc.
    static const QStringList kFinais{QStringLiteral("100"), QStringLiteral("110"), QStringLiteral("150"),
                                     QStringLiteral("301"), QStringLiteral("302"), QStringLiteral("303")};
    std::vector<ProcessoNFe> processos;
    QSet<QString> vistas;
    const QDomDocument doc = leXml(resposta, QStringLiteral("ConsultarRecibo"));
    for (const QDomElement& prot : todos(doc.documentElement(), QStringLiteral("protNFe"))) {
        const QString chave = procura(prot, QStringLiteral("chNFe")).text().trimmed();
        const QString cStat = procura(prot, QStringLiteral("cStat")).text().trimmed();
        // Skips keys that this component did not send, keys already paired in this reply and
        // statuses without a document.
        if (!enviadas.contains(chave) || vistas.contains(chave) || !kFinais.contains(cStat)) continue;
        // A protocol is the copy's whose digest it names, not whatever was last sent under its key;
        // the note as sent inherits the batch's namespace: it is read, as it is kept, inside nfeProc.
        const QString envolvida =
            QStringLiteral("<nfeProc versao=\"4.00\" xmlns=\"%1\">%2</nfeProc>").arg(kNsNFe, enviadas.value(chave));
        if (!componentes::protocoloDaCopia(prot, envolvida, verifica)) continue;
        // Marked after the digest check, so a protocol that belongs to another copy does not block
        // a later one in the reply that fits.
        vistas.insert(chave);
        // The note goes in as the text that was sent, so its signature still holds; the protocol
        // alone is serialised again. One call of arg fills the three places, so a percent sign in
        // a note's text is left alone.
        processos.push_back(
            {chave, QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc versao=\"4.00\" xmlns=\"%1\">%2%3</nfeProc>")
                        .arg(kNsNFe, enviadas.value(chave), textoElemento(prot))});
    }
    return processos;
}

// Takes out of notasEnviadas_ the notes whose status copiaRecusada counts as a refusal. The four
// denied statuses are held back from this test, because such notes do get an nfeProc and leave the
// map when ConsultarRecibo files them.
void TspdNFe::esqueceNotasRecusadas(const QString& resposta) {
    const QDomDocument doc = leXml(resposta, QStringLiteral("ConsultarRecibo"));
    for (const QDomElement& prot : todos(doc.documentElement(), QStringLiteral("protNFe"))) {
        const QString chave = procura(prot, QStringLiteral("chNFe")).text().trimmed();
        const QString cStat = procura(prot, QStringLiteral("cStat")).text().trimmed();
        // A note refused for good is no copy to join to a later protocol.
        if (notasEnviadas_.contains(chave) && !QStringList{QStringLiteral("110"), QStringLiteral("301"),
                                                           QStringLiteral("302"), QStringLiteral("303")}
                                                   .contains(cStat) &&
            componentes::copiaRecusada(cStat))
            notasEnviadas_.remove(chave);
    }
}

// Returns the outcome of a batch and files the nfeProc of its finished notes on the way. Filing
// depends on notasEnviadas_, so a receipt queried from another object gives the reply and no
// files.
QString TspdNFe::ConsultarRecibo(const QString& recibo) {
    if (recibo.trimmed().isEmpty()) throw Exception(QStringLiteral("Recibo do lote não informado."));
    // A receipt made by registraEPEC is unknown to the service, so it is answered from memory
    // without a call. The trimmed text is the key here, as it was when stored.
    if (recibosEPEC_.contains(recibo.trimmed()))
        return QStringLiteral(
                   "<retConsReciNFe versao=\"4.00\" "
                   "xmlns=\"%1\"><tpAmb>%2</tpAmb><verAplic>EPEC</verAplic><nRec>%3</nRec>"
                   "<cStat>104</cStat><xMotivo>Lote processado</xMotivo><cUF>91</cUF>%4</retConsReciNFe>")
            .arg(kNsNFe, QString::number(Ambiente), recibo.trimmed(), recibosEPEC_.value(recibo.trimmed()));
    const QString ns = QStringLiteral("http://www.portalfiscal.inf.br/nfe/wsdl/NFeRetAutorizacao4");
    const QString pedido = QStringLiteral("<consReciNFe versao=\"4.00\" xmlns=\"%1\"><tpAmb>%2</tpAmb><nRec>%3</nRec></consReciNFe>")
                               .arg(kNsNFe)
                               .arg(Ambiente)
                               .arg(recibo.trimmed().toHtmlEscaped());
    // Goes to the servers of the mode the batch was converted for, since the receipt is known
    // where the batch was delivered.
    const QString resposta = chamaServico(modoEnvio_, QStringLiteral("NFeRetAutorizacao"), ns, QStringLiteral("nfeRetAutorizacaoLote"),
                                          pedido, QStringLiteral("retConsReciNFe"));

    // Authorised and denied notes get their nfeProc beside the others of the recipient.
    const std::vector<ProcessoNFe> processos = processosDoRecibo(resposta, notasEnviadas_, &VerificarAssinaturasNFe);
    esqueceNotasRecusadas(resposta);
    // Without a directory nothing is filed and the finished notes stay in notasEnviadas_, so a
    // query made after the directory is set can still file them.
    if (DiretorioXmlDestinatario.isEmpty()) return resposta;
    for (const ProcessoNFe& p : processos) {
        // A note leaves the map once its document is dealt with, so asking again for the same
        // receipt does not write it a second time.
        notasEnviadas_.remove(p.chave);
        // An authorised note already kept is the fiscal document: another copy never takes its place.
        if (!componentes::digestAutorizadoGuardado(ArquivoXmlDestinatario(p.chave), QStringLiteral("protNFe")).isEmpty())
            continue;
        QDir().mkpath(DiretorioXmlDestinatario);
        core::writeFileWhole(ArquivoXmlDestinatario(p.chave), p.nfeProc.toUtf8());
    }
    return resposta;
}

// Returns the situation of one key as the service gives it. Unlike ConsultarRecibo it pairs and
// files nothing.
QString TspdNFe::ConsultarNF(const QString& chave) {
    const QString ns = QStringLiteral("http://www.portalfiscal.inf.br/nfe/wsdl/NFeConsultaProtocolo4");
    const QString pedido = QStringLiteral("<consSitNFe versao=\"4.00\" xmlns=\"%1\"><tpAmb>%2</tpAmb><xServ>CONSULTAR</xServ>"
                                          "<chNFe>%3</chNFe></consSitNFe>")
                               .arg(kNsNFe)
                               .arg(Ambiente)
                               .arg(chave.trimmed().toHtmlEscaped());
    // EPEC registers events and does not authorise notes, so the query goes to the normal servers
    // in that mode. Other modes ask their own servers.
    return chamaServico(ModoOperacao == TModoOperacao::moEPEC ? TModoOperacao::moNormal : ModoOperacao,
                        QStringLiteral("NFeConsultaProtocolo"), ns, QStringLiteral("nfeConsultaNF"), pedido,
                        QStringLiteral("retConsSitNFe"));
}

// Asks a state's registry about one taxpayer. The arguments are normalised and checked first, so a
// wrong type, state or empty number raises without a call.
QString TspdNFe::ConsultarCadastro(const QString& documento, const QString& tipoDocumento, const QString& uf) {
    const QString tipo = tipoDocumento.trimmed().toUpper();
    // The type becomes an element name in the request, which is why it must be one of these three.
    if (tipo != u"CNPJ" && tipo != u"CPF" && tipo != u"IE")
        throw Exception(QStringLiteral("Tipo de documento inválido para a consulta de cadastro: ") + tipoDocumento);
    const QString estado = uf.trimmed().toUpper();
    // codigoIBGEUF gives 0 for a text that is not a state; the code itself is not used here.
    if (codigoIBGEUF(estado) == 0) throw Exception(QStringLiteral("UF inválida para a consulta de cadastro: ") + uf);
    QString numero;
    // Drops punctuation, so "12.345-6" becomes "123456". The limit of 128 is needed because
    // isDigit also accepts the digits of other scripts.
    for (QChar c : documento)
        if (c.isDigit() && c.unicode() < 128) numero += c;
    if (numero.isEmpty()) throw Exception(QStringLiteral("Informe o documento da consulta de cadastro."));
    TChamadaSefaz c;
    c.servico = QStringLiteral("NFeConsultaCadastro");
    // The section is that of the state asked about, which may differ from the component's UF.
    c.endereco = EnderecoServicoNaSecao(estado, c.servico);
    c.namespaceWsdl = QStringLiteral("http://www.portalfiscal.inf.br/nfe/wsdl/CadConsultaCadastro4");
    c.operacao = QStringLiteral("consultaCadastro");
    c.elementoDados = QStringLiteral("nfeDadosMsg");
    c.pedido = QStringLiteral("<ConsCad versao=\"2.00\" xmlns=\"%1\"><infCons><xServ>CONS-CAD</xServ><UF>%2</UF>"
                              "<%3>%4</%3></infCons></ConsCad>")
                   .arg(kNsNFe, estado, tipo, numero);
    c.retorno = QStringLiteral("retConsCad");
    // The reply as the authority writes it: the namespace declared once, on
    // its root, so that its tags read as the published layout shows them.
    QString resposta = chamaSefaz(c);
    const QString ns = QStringLiteral(" xmlns=\"%1\"").arg(kNsNFe);
    // Removes the declaration wherever it stands and then puts it back once, right after the
    // root's name. If the reply does not begin with that root, it stays without the declaration.
    resposta.remove(ns);
    const QString raiz = QStringLiteral("<retConsCad");
    if (resposta.startsWith(raiz)) resposta.insert(raiz.size(), ns);
    return resposta;
}

namespace {

// A range to declare void, checked as the authority's schema wants it before anything is sent.
struct TFaixaInutilizacao {
    QString ano, cnpj, modelo, justificativa;
    // uf is the numeric state code that cUF and the Id take, not the two letters.
    int serie = 0, uf = 0;
    qint64 inicio = 0, fim = 0;
};

// Normalises and checks the arguments shared by the NF-e and CT-e requests; the caller says which
// models it takes. The first rule broken raises with the value as it was given, so a returned
// range can go into a request without more tests.
TFaixaInutilizacao faixaInutilizacao(const QString& ano, const QString& cnpj, const QString& modelo,
                                     const QStringList& modelos, const QString& descricaoModelos, const QString& serie,
                                     const QString& numeroInicial, const QString& numeroFinal,
                                     const QString& justificativa, const QString& ufComponente) {
    const auto recusa = [](const QString& motivo) {
        return Exception(QStringLiteral("Inutilização recusada: %1.").arg(motivo));
    };
    static const QRegularExpression digitos(QStringLiteral("^[0-9]+$"));
    TFaixaInutilizacao f;
    // A year "5" becomes "05". Padding does not shorten, so "2024" keeps its four digits and is
    // refused below.
    f.ano = ano.trimmed().rightJustified(2, u'0');
    // Keeps the digits alone, so a punctuated CNPJ is accepted. What is checked afterwards is the
    // length of 14.
    f.cnpj = QString(cnpj).remove(QRegularExpression(QStringLiteral("[^0-9]")));
    f.modelo = modelo.trimmed();
    if (f.ano.size() != 2 || !digitos.match(f.ano).hasMatch())
        throw recusa(QStringLiteral("ano \"%1\" deve ter dois dígitos").arg(ano));
    if (f.cnpj.size() != 14) throw recusa(QStringLiteral("CNPJ \"%1\" inválido").arg(cnpj));
    if (!modelos.contains(f.modelo))
        throw recusa(QStringLiteral("modelo \"%1\" não é %2").arg(modelo, descricaoModelos));
    bool okSerie = false, okIni = false, okFim = false;
    // The flags are needed because a failed conversion gives 0, which would pass as series 0.
    f.serie = serie.trimmed().toInt(&okSerie);
    f.inicio = numeroInicial.trimmed().toLongLong(&okIni);
    f.fim = numeroFinal.trimmed().toLongLong(&okFim);
    if (!okSerie || f.serie < 0 || f.serie > 999) throw recusa(QStringLiteral("série \"%1\" inválida").arg(serie));
    // The upper limit is the largest number of nine digits, the width serieNumeros gives it in the
    // Id. Testing the start against 1 and the end against 999999999 is enough, as the start may
    // not exceed the end; a range of one number is allowed.
    if (!okIni || !okFim || f.inicio < 1 || f.fim > 999999999 || f.inicio > f.fim)
        throw recusa(QStringLiteral("faixa %1 a %2 inválida").arg(numeroInicial, numeroFinal));
    // Inner line breaks and runs of spaces become one space before the count, so padding does not
    // help to reach 15 characters.
    f.justificativa = justificativa.simplified();
    if (f.justificativa.size() < 15 || f.justificativa.size() > 255)
        throw recusa(
            QStringLiteral("a justificativa deve ter de 15 a 255 caracteres (tem %1)").arg(f.justificativa.size()));
    f.uf = codigoIBGEUF(ufComponente);
    if (f.uf == 0) throw recusa(QStringLiteral("UF \"%1\" do componente inválida").arg(ufComponente));
    return f;
}

// Series 1 with numbers 10 to 20 gives 001, 000000010 and 000000020 in one run of 21 digits. The
// fixed widths make the Id's length constant, and they hold because faixaInutilizacao limited the
// values.
QString serieNumeros(const TFaixaInutilizacao& f) {
    return QStringLiteral("%1%2%3")
        .arg(f.serie, 3, 10, QChar(u'0'))
        .arg(f.inicio, 9, 10, QChar(u'0'))
        .arg(f.fim, 9, 10, QChar(u'0'));
}

} // namespace

// Builds, signs and sends the request that declares a range of NF-e or NFC-e numbers void. The
// first argument is not used. The service's reply is returned as it comes, so the caller has to
// read its status.
QString TspdNFe::InutilizarNF(const QString& /*notaId*/, const QString& ano, const QString& cnpj, const QString& modelo,
                              const QString& serie, const QString& numeroInicial, const QString& numeroFinal,
                              const QString& justificativa) {
    const TFaixaInutilizacao f =
        faixaInutilizacao(ano, cnpj, modelo, {QStringLiteral("55"), QStringLiteral("65")},
                          QStringLiteral("NF-e nem NFC-e"), serie, numeroInicial, numeroFinal, justificativa, UF);
    // The NF-e's Id carries the year; the CT-e's does not.
    const QString id =
        QStringLiteral("ID%1%2%3%4%5").arg(f.uf, 2, 10, QChar(u'0')).arg(f.ano, f.cnpj, f.modelo, serieNumeros(f));
    // The Id has 41 digits after ID: 2 of the state, 2 of the year, 14 of the CNPJ, 2 of the model
    // and 21 of series and range. The body writes the numbers without padding, so 000000010 in the
    // Id is 10 in nNFIni.
    const QString pedido =
        QStringLiteral(
            "<inutNFe versao=\"4.00\" xmlns=\"%1\"><infInut Id=\"%2\"><tpAmb>%3</tpAmb>"
            "<xServ>INUTILIZAR</xServ><cUF>%4</cUF><ano>%5</ano><CNPJ>%6</CNPJ><mod>%7</mod>")
            .arg(kNsNFe, id, QString::number(Ambiente), QString::number(f.uf), f.ano, f.cnpj, f.modelo) +
        QStringLiteral("<serie>%1</serie><nNFIni>%2</nNFIni><nNFFin>%3</nNFFin><xJust>%4</xJust></infInut></inutNFe>")
            .arg(QString::number(f.serie), QString::number(f.inicio), QString::number(f.fim),
                 f.justificativa.toHtmlEscaped());
    TChamadaSefaz chamada;
    chamada.servico = QStringLiteral("NFeInutilizacao");
    // The normal section is used even if the component is in a contingency mode.
    chamada.endereco = EnderecoServicoNaSecao(secaoServidores(TModoOperacao::moNormal, UF), chamada.servico);
    chamada.namespaceWsdl = QStringLiteral("http://www.portalfiscal.inf.br/nfe/wsdl/NFeInutilizacao4");
    chamada.operacao = QStringLiteral("nfeInutilizacaoNF");
    chamada.elementoDados = QStringLiteral("nfeDadosMsg");
    // Signed last, when infInut is complete: a later change to the text would no longer match the
    // signature.
    chamada.pedido = assinaElementos(pedido, "infInut", QStringLiteral("da inutilização"));
    chamada.retorno = QStringLiteral("retInutNFe");
    return chamaSefaz(chamada);
}

// The CT-e counterpart of InutilizarNF, with the same range rules but its own models, namespace
// and element names.
QString TspdCTe::InutilizarCT(const QString& ano, const QString& cnpj, const QString& modelo, const QString& serie,
                              const QString& numeroInicial, const QString& numeroFinal, const QString& justificativa) {
    const TFaixaInutilizacao f =
        faixaInutilizacao(ano, cnpj, modelo, {QStringLiteral("57"), QStringLiteral("67")},
                          QStringLiteral("CT-e nem CT-e OS"), serie, numeroInicial, numeroFinal, justificativa, UF);
    // Without the year the Id has 39 digits after ID; the year still goes into the body's ano
    // element.
    const QString id =
        QStringLiteral("ID%1%2%3%4").arg(f.uf, 2, 10, QChar(u'0')).arg(f.cnpj, f.modelo, serieNumeros(f));
    const QString pedido =
        QStringLiteral(
            "<inutCTe versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/cte\"><infInut Id=\"%1\"><tpAmb>%2</tpAmb>"
            "<xServ>INUTILIZAR</xServ><cUF>%3</cUF><ano>%4</ano><CNPJ>%5</CNPJ><mod>%6</mod>")
            .arg(id, QString::number(Ambiente), QString::number(f.uf), f.ano, f.cnpj, f.modelo) +
        QStringLiteral("<serie>%1</serie><nCTIni>%2</nCTIni><nCTFin>%3</nCTFin><xJust>%4</xJust></infInut></inutCTe>")
            .arg(QString::number(f.serie), QString::number(f.inicio), QString::number(f.fim),
                 f.justificativa.toHtmlEscaped());
    TChamadaSefaz chamada;
    chamada.servico = QStringLiteral("CTeInutilizacao");
    chamada.endereco = EnderecoServicoNaSecao(secaoServidores(TModoOperacao::moNormal, UF), chamada.servico);
    chamada.namespaceWsdl = QStringLiteral("http://www.portalfiscal.inf.br/cte/wsdl/CTeInutilizacaoV4");
    chamada.operacao = QStringLiteral("cteInutilizacaoCT");
    chamada.elementoDados = QStringLiteral("cteDadosMsg");
    // infInut is the element signed here too, so the Id built above is the one that the signature
    // refers to.
    chamada.pedido = assinaElementos(pedido, "infInut", QStringLiteral("da inutilização"));
    chamada.retorno = QStringLiteral("retInutCTe");
    return chamaSefaz(chamada);
}

} // namespace zelta
